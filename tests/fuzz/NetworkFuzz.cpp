// Fuzz target: any bytes as what a peer sends the game over the link, delivered
// in reads of varying size (the first byte picks the size), through the framing
// into the game's packet handler. Beyond the sanitizers' checks, it traps when
// the stream keeps more than one partial packet or a log section is left open.
#include "core/DebugLog.h"
#include "platform/PacketStream.h"
#include "platform/TindleSocket.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t chunk = 1 + data[0] % NetPacket::kMaxPacketSize;
    data++;
    size--;
    const int32_t depth = DebugGetStackDepth();
    TindleSocket socket; // never connected: answers are refused, which is fine here
    for (size_t at = 0; at < size; at += chunk)
        socket.HandleReceived(data + at, at + chunk <= size ? chunk : size - at);
    if (DebugGetStackDepth() != depth)
        __builtin_trap();

    // The stream alone, fed the same way: whatever it holds back is less than a packet.
    PacketStream stream;
    NetPacket::Packet packet;
    std::string error;
    for (size_t at = 0; at < size; at += chunk)
    {
        stream.Feed(data + at, at + chunk <= size ? chunk : size - at);
        PacketStream::Result result;
        while ((result = stream.Next(packet, error)) == PacketStream::Result::Packet)
            if (packet.length < 6 || packet.length > 264 ||
                packet.payload.size() + 6 != static_cast<size_t>(packet.length))
                __builtin_trap();
        if (result == PacketStream::Result::NeedMore && stream.Buffered() >= NetPacket::kMaxPacketSize + chunk)
            __builtin_trap();
    }
    return 0;
}
