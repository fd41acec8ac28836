// What the TMX and TMJ readers share: layer data decoding, paths, limits.
#include "LumpFiles.h"
#include "TiledMap.h"

#include <cctype>
#include <zlib.h>

namespace tiled
{
namespace
{
// Standard base64 alphabet; any other character, including the '-' and '_' of the URL-safe form,
// gives -1.
int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Appends to out without clearing it. Whitespace is skipped anywhere, and after the first '=' only
// more '=' or whitespace may follow. The number of '=' is not checked against the characters left
// over, so "QQ" with no padding is accepted.
bool DecodeBase64(const std::string &text, std::vector<uint8_t> &out, std::string &error)
{
    uint32_t bits = 0;
    int count = 0;
    size_t padding = 0;
    for (char c : text)
    {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        if (c == '=')
        {
            padding++;
            continue;
        }
        const int value = Base64Value(c);
        if (value < 0 || padding > 0)
        {
            error = "the base64 data holds a character that is not base64";
            return false;
        }
        bits = (bits << 6) | static_cast<uint32_t>(value);
        // Four characters give 24 bits, which are written out as three bytes, high byte first.
        if (++count == 4)
        {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0, count = 0;
        }
    }
    // A single leftover character carries only 6 bits, too few for a byte.
    if (count == 1 || padding > 2)
    {
        error = "the base64 data is cut short";
        return false;
    }
    // Two leftover characters hold 12 bits, giving one byte from the top 8; three hold 18 bits,
    // giving two bytes.
    if (count == 2)
        out.push_back(static_cast<uint8_t>(bits >> 4));
    else if (count == 3)
    {
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    }
    return true;
}

// Inflates exactly `size` bytes; a stream that ends early, runs long or is
// damaged is refused, so a cut-short file never passes as a map of empty cells.
bool Inflate(const std::vector<uint8_t> &in, bool gzip, size_t size, std::vector<uint8_t> &out, std::string &error)
{
    const char *kind = gzip ? "gzip" : "zlib";
    // The output is sized to the expected length up front, so zlib writes straight into it and can
    // never write more.
    out.assign(size, 0);
    z_stream stream{};
    // Adding 16 to MAX_WBITS makes zlib expect a gzip header; plain MAX_WBITS expects a zlib
    // header.
    if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK)
    {
        error = "cannot start the zlib decoder";
        return false;
    }
    stream.next_in = const_cast<Bytef *>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    uint8_t spare = 0;
    // The spare byte keeps next_out non-null when zero bytes are expected.
    stream.next_out = size ? out.data() : &spare;
    stream.avail_out = static_cast<uInt>(size);
    int result = inflate(&stream, Z_FINISH);
    // The output is full but input remains. One more byte of room tells extra cell data, which
    // fills it, from a stream that only has its end marker left, which then returns Z_STREAM_END.
    if (result == Z_BUF_ERROR && stream.avail_out == 0 && stream.avail_in > 0)
    {
        // Output full before the stream's end: see whether more data follows.
        stream.next_out = &spare;
        stream.avail_out = 1;
        result = inflate(&stream, Z_FINISH);
        if (stream.avail_out == 0)
        {
            inflateEnd(&stream);
            error = std::string("the ") + kind + " data holds more than the layer's cells";
            return false;
        }
    }
    const size_t produced = stream.total_out;
    inflateEnd(&stream);
    // For a layer of 100 cells (400 bytes) whose stream ends after 360 bytes, the message reads
    // "holds 90 cells, the layer 100".
    if (result == Z_STREAM_END && produced == size)
        return true;
    if (result == Z_STREAM_END)
        error = std::string("the ") + kind + " data holds " + std::to_string(produced / 4) + " cells, the layer " +
                std::to_string(size / 4);
    else if (result == Z_BUF_ERROR)
        error = std::string("the ") + kind + " data is cut short";
    else
        error = std::string("the ") + kind + " data is damaged";
    return false;
}

// Reads comma-separated decimal numbers with whitespace allowed around them. A trailing comma is
// accepted and an empty field is not. At most 11 digits are read, enough for any 32-bit value, so
// a 12th digit sits where a comma should be and the input is refused.
bool DecodeCsv(const std::string &data, size_t count, std::vector<uint32_t> &cells, std::string &error)
{
    cells.clear();
    cells.reserve(count);
    size_t i = 0;
    while (i < data.size())
    {
        while (i < data.size() && std::isspace(static_cast<unsigned char>(data[i])))
            i++;
        if (i == data.size())
            break;
        uint64_t value = 0;
        size_t digits = 0;
        while (i < data.size() && std::isdigit(static_cast<unsigned char>(data[i])) && digits < 11)
            value = value * 10 + static_cast<uint64_t>(data[i++] - '0'), digits++;
        while (i < data.size() && std::isspace(static_cast<unsigned char>(data[i])))
            i++;
        if (digits == 0 || value > 0xFFFFFFFFu || (i < data.size() && data[i] != ','))
        {
            error =
                "the CSV data holds something other than cell numbers (cell " + std::to_string(cells.size() + 1) + ")";
            return false;
        }
        // The cell count is checked before appending, so the error comes at the first extra cell,
        // not at the end.
        if (cells.size() == count)
        {
            error = "the CSV data holds more than the layer's " + std::to_string(count) + " cells";
            return false;
        }
        cells.push_back(static_cast<uint32_t>(value));
        if (i < data.size())
            i++; // the comma
    }
    if (cells.size() != count)
    {
        error = "the CSV data holds " + std::to_string(cells.size()) + " cells, the layer " + std::to_string(count);
        return false;
    }
    return true;
}
} // namespace

// Products are taken in 64 bits, so a huge map cannot overflow int before it is compared with
// kMaxLevelSide and kMaxLevelPixels.
bool CheckMapSize(const TiledMap &map, std::string &error)
{
    if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0)
    {
        error = "the map needs a width, height, tilewidth and tileheight above 0";
        return false;
    }
    const int64_t width = int64_t(map.width) * map.tileWidth, height = int64_t(map.height) * map.tileHeight;
    if (width > kMaxLevelSide || height > kMaxLevelSide || width * height > kMaxLevelPixels)
    {
        error = "the map is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; a level is at most " + std::to_string(kMaxLevelSide) + " pixels across or down and " +
                std::to_string(kMaxLevelPixels) + " pixels in all";
        return false;
    }
    return true;
}

// Relative paths are joined to the directory of fromFile, with no ".." folded: "maps/a.tmx" with
// "tiles.tsx" gives "maps/tiles.tsx". An absolute path, or a fromFile with no slash, leaves path
// unchanged.
std::string ResolvePath(const std::string &fromFile, const std::string &path)
{
    if (path.empty() || path[0] == '/')
        return path;
    const size_t slash = fromFile.rfind('/');
    return slash == std::string::npos ? path : fromFile.substr(0, slash + 1) + path;
}

// Fills cells with exactly count entries or fails with a message. CSV takes no compression; base64
// is decoded, optionally inflated, and read as 4 bytes per cell.
bool DecodeCells(const std::string &encoding, const std::string &compression, const std::string &data, size_t count,
                 std::vector<uint32_t> &cells, std::string &error)
{
    if (encoding == "csv")
    {
        if (!compression.empty())
        {
            error = "CSV data cannot be compressed";
            return false;
        }
        return DecodeCsv(data, count, cells, error);
    }
    if (encoding != "base64")
    {
        error = "the layer data encoding \"" + encoding + "\" is not read (use CSV or base64)";
        return false;
    }
    std::vector<uint8_t> bytes, raw;
    if (!DecodeBase64(data, bytes, error))
        return false;
    if (compression == "zlib" || compression == "gzip")
    {
        if (!Inflate(bytes, compression == "gzip", count * 4, raw, error))
            return false;
    }
    else if (compression.empty())
        raw = std::move(bytes);
    else
    {
        error = "the layer data compression \"" + compression + "\" is not read (use zlib, gzip or none)";
        return false;
    }
    // Catches uncompressed base64 of the wrong length; Inflate has already made inflated data
    // exact.
    if (raw.size() != count * 4)
    {
        error =
            "the base64 data holds " + std::to_string(raw.size() / 4) + " cells, the layer " + std::to_string(count);
        return false;
    }
    cells.resize(count);
    // Little-endian: bytes 01 00 00 80 make the cell 0x80000001.
    for (size_t i = 0; i < count; i++)
        cells[i] = uint32_t(raw[i * 4]) | uint32_t(raw[i * 4 + 1]) << 8 | uint32_t(raw[i * 4 + 2]) << 16 |
                   uint32_t(raw[i * 4 + 3]) << 24;
    return true;
}

// The format is chosen by the file name's ending; where prefixes only the messages written here,
// while the tileset readers write their own.
bool ReadExternalTileset(const std::string &where, const std::string &path, const TiledFileReader &read,
                         TiledTileset &tileset, std::string &error)
{
    std::string text;
    if (!read(path, text))
    {
        error = where + ": cannot read the tileset file " + path;
        return false;
    }
    if (EndsWith(path, ".tsx"))
        return ReadTsxTileset(path, text, tileset, error);
    if (EndsWith(path, ".tsj") || EndsWith(path, ".json"))
        return ReadTsjTileset(path, text, tileset, error);
    error = where + ": the tileset file " + path + " is neither .tsx nor .tsj";
    return false;
}

// The four names that a group layer's name may carry as its role.
bool IsLayerRole(const std::string &name)
{
    return name == "back" || name == "front" || name == "collision" || name == "objects";
}
} // namespace tiled

// The reader is chosen by ending, and .json counts as a map here; ReadExternalTileset reads a
// .json file as a tileset.
bool ReadTiledMap(const std::string &path, const std::string &text, const TiledFileReader &read, TiledMap &map,
                  std::string &error)
{
    if (EndsWith(path, ".tmx"))
        return ReadTmxMap(path, text, read, map, error);
    if (EndsWith(path, ".tmj") || EndsWith(path, ".json"))
        return ReadTmjMap(path, text, read, map, error);
    error = path + ": a Tiled map ends in .tmx, .tmj or .json";
    return false;
}
