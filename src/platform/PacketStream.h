#pragma once
// The wire format of the network link, shared by the game and the Loomtide
// companion so both cut and build packets with the same code.
//
// A packet is a signed 32-bit total length (header included), a 16-bit type and
// the payload, all little-endian. TCP delivers a byte stream, not packets:
// PacketStream collects what the reads deliver and cuts whole packets out of it,
// so two packets in one read or one packet split over two reads both arrive
// intact. Every length is checked before a byte of the packet is touched.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace NetPacket
{
constexpr size_t kHeaderSize = 6;
// The largest packet either side accepts: one read's worth (258 bytes of payload).
constexpr size_t kMaxPacketSize = 264;
constexpr size_t kMaxPayloadSize = kMaxPacketSize - kHeaderSize;

constexpr uint16_t kClose = 1;
constexpr uint16_t kIdentifyRequest = 2;
constexpr uint16_t kIdentify = 3;
constexpr uint16_t kEnemyCount = 4;

constexpr const char *kHandshakeText = "Requesting handshake";
constexpr uint16_t kDefaultPort = 6012;

// The count report: a label in a zero-padded 32-byte field, then a signed 32-bit count.
constexpr size_t kReportLabelSize = 32;
constexpr size_t kCountReportSize = 36;

struct Packet
{
    int32_t length = 0; // as the header gave it, header included
    uint16_t type = 0;
    std::vector<uint8_t> payload;

    // The payload up to its first zero byte (or all of it).
    std::string Text() const;
};

// A whole packet. A payload longer than kMaxPayloadSize gives an empty result:
// the other side would refuse it.
std::vector<uint8_t> Build(uint16_t type, const void *payload, size_t size);
std::vector<uint8_t> Build(uint16_t type, const std::string &text);
std::vector<uint8_t> Build(uint16_t type, const std::vector<uint8_t> &payload);

// The payload of a count report; false unless it is exactly 36 bytes and the label
// ends with a zero inside its field.
std::vector<uint8_t> BuildCountReport(const char *label, int32_t count);
bool ReadCountReport(const std::vector<uint8_t> &payload, std::string &label, int32_t &count);

// Text safe to show on a terminal or in the log: bytes outside printable ASCII
// become '?', so a peer cannot send escape sequences to whoever reads it.
std::string Printable(const std::string &text);
} // namespace NetPacket

class PacketStream
{
  public:
    enum class Result
    {
        Packet,   // out holds the next packet
        NeedMore, // no whole packet yet
        Malformed // a length outside 6..264: the next packet boundary is lost
    };

    void Feed(const uint8_t *data, size_t size);
    // Once Malformed is returned the stream stays malformed until Clear: the link
    // should be closed, since nothing after the bad header can be trusted.
    Result Next(NetPacket::Packet &out, std::string &error);
    size_t Buffered() const { return mBuffer.size() - mStart; }
    void Clear();

  private:
    std::vector<uint8_t> mBuffer;
    size_t mStart = 0;
    bool mBroken = false;
    std::string mError;
};
