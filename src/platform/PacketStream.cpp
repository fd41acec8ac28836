/*
 * Builds and parses the length-prefixed packets of the link and reassembles them from a byte
 * stream. PacketStream keeps one buffer with a read offset. Feed first compacts away consumed
 * bytes and then appends. Next checks the 4-byte length before it copies a whole packet out and
 * advances the offset. A bad length marks the stream broken, and every later Next repeats that
 * error until Clear.
 */
#include "platform/PacketStream.h"

#include <cstdio>
#include <cstring>

namespace NetPacket
{
namespace
{
// Writes the low bytes of value, least significant first; 264 with 4 bytes is stored as 08 01 00
// 00.
void PutLittle(std::vector<uint8_t> &out, size_t at, uint32_t value, size_t bytes)
{
    for (size_t i = 0; i < bytes; i++)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Reassembles little-endian bytes, so 08 01 00 00 reads back as 264.
uint32_t GetLittle(const uint8_t *data, size_t bytes)
{
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; i++)
        value |= static_cast<uint32_t>(data[i]) << (8 * i);
    return value;
}
} // namespace

std::string Packet::Text() const
{
    if (payload.empty())
        return {}; // data() may be null, which memchr must not see
    const auto *bytes = reinterpret_cast<const char *>(payload.data());
    const void *zero = std::memchr(bytes, 0, payload.size());
    const size_t size = zero ? static_cast<size_t>(static_cast<const char *>(zero) - bytes) : payload.size();
    return std::string(bytes, size);
}

std::vector<uint8_t> Build(uint16_t type, const void *payload, size_t size)
{
    // An oversize payload, or a nonzero size with no data, yields an empty vector, which
    // TindleSocket::Send refuses.
    if (size > kMaxPayloadSize || (size > 0 && !payload))
        return {};
    std::vector<uint8_t> packet(kHeaderSize + size);
    // The length field counts the header too, so a 4-byte payload gives 10.
    PutLittle(packet, 0, static_cast<uint32_t>(packet.size()), 4);
    PutLittle(packet, 4, type, 2);
    if (size > 0)
        std::memcpy(packet.data() + kHeaderSize, payload, size);
    return packet;
}

std::vector<uint8_t> Build(uint16_t type, const std::string &text)
{
    return Build(type, text.data(), text.size());
}

std::vector<uint8_t> Build(uint16_t type, const std::vector<uint8_t> &payload)
{
    return Build(type, payload.data(), payload.size());
}

std::vector<uint8_t> BuildCountReport(const char *label, int32_t count)
{
    std::vector<uint8_t> payload(kCountReportSize, 0);
    if (label)
        std::memcpy(payload.data(), label, strnlen(label, kReportLabelSize - 1));
    PutLittle(payload, kReportLabelSize, static_cast<uint32_t>(count), 4);
    return payload;
}

bool ReadCountReport(const std::vector<uint8_t> &payload, std::string &label, int32_t &count)
{
    if (payload.size() != kCountReportSize)
        return false;
    const auto *field = reinterpret_cast<const char *>(payload.data());
    // Only the label field is searched, so a label that fills all 32 bytes without a zero is
    // rejected.
    const void *zero = std::memchr(field, 0, kReportLabelSize);
    if (!zero)
        return false;
    label.assign(field, static_cast<const char *>(zero) - field);
    count = static_cast<int32_t>(GetLittle(payload.data() + kReportLabelSize, 4));
    return true;
}

std::string Printable(const std::string &text)
{
    std::string out = text;
    for (char &c : out)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F)
            c = '?';
    }
    return out;
}
} // namespace NetPacket

void PacketStream::Feed(const uint8_t *data, size_t size)
{
    if (mBroken || !data || size == 0)
        return;
    // Drop what was consumed before growing, so the buffer holds at most one
    // partial packet plus the newest read.
    if (mStart > 0)
    {
        mBuffer.erase(mBuffer.begin(), mBuffer.begin() + static_cast<std::ptrdiff_t>(mStart));
        mStart = 0;
    }
    mBuffer.insert(mBuffer.end(), data, data + size);
}

PacketStream::Result PacketStream::Next(NetPacket::Packet &out, std::string &error)
{
    using namespace NetPacket;
    if (mBroken)
    {
        error = mError;
        return Result::Malformed;
    }
    const size_t available = Buffered();
    if (available < 4)
        return Result::NeedMore;
    const uint8_t *head = mBuffer.data() + mStart;
    // The length is read as signed, so a header with the top bit set becomes negative and fails
    // the range check instead of turning into a huge size.
    const auto length = static_cast<int32_t>(GetLittle(head, 4));
    if (length < static_cast<int32_t>(kHeaderSize) || length > static_cast<int32_t>(kMaxPacketSize))
    {
        char text[96];
        std::snprintf(text, sizeof text, "packet length %d is outside %d to %d", static_cast<int>(length),
                      static_cast<int>(kHeaderSize), static_cast<int>(kMaxPacketSize));
        mError = text;
        mBroken = true;
        // The buffered bytes are discarded because no later packet boundary can be found in them.
        mBuffer.clear();
        mStart = 0;
        error = mError;
        return Result::Malformed;
    }
    const auto size = static_cast<size_t>(length);
    if (available < size)
        return Result::NeedMore;
    out.length = length;
    out.type = static_cast<uint16_t>(GetLittle(head + 4, 2));
    out.payload.assign(head + kHeaderSize, head + size);
    mStart += size;
    // Once every byte is consumed, the buffer is emptied here rather than at the next Feed.
    if (mStart == mBuffer.size())
    {
        mBuffer.clear();
        mStart = 0;
    }
    return Result::Packet;
}

void PacketStream::Clear()
{
    mBuffer.clear();
    mStart = 0;
    mBroken = false;
    mError.clear();
}
