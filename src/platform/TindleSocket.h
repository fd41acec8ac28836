#pragma once
// TindleSocket: one end of the network link, a non-blocking TCP client socket.
// Every call returns at once; Update runs once per tick: it finishes the
// connect, reads what arrived, hands whole packets to the packet handler and
// asks a silent peer who it is every 30 ticks until it answers.
#include "platform/PacketStream.h"

#include <cstdint>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <vector>

class TindleSocket
{
  public:
    using PacketHandler = void (*)(TindleSocket &socket, const NetPacket::Packet &packet);

    static constexpr const char *kGameName = "Zarvoxel-X";
    static constexpr int32_t kIdentifyInterval = 30;
    // Bytes queued for a peer that does not read before new packets are dropped.
    static constexpr size_t kMaxBacklog = 16384;

    TindleSocket();
    ~TindleSocket();
    TindleSocket(const TindleSocket &) = delete;
    TindleSocket &operator=(const TindleSocket &) = delete;

    bool CreateSocket();
    bool Connect(const char *address, uint16_t port);
    void Close();
    // Queues the packet and sends what the socket takes now; the rest goes out
    // on later calls and updates, so a packet is never cut short on the wire.
    bool Send(const std::vector<uint8_t> &packet);
    bool Send(uint16_t type, const void *payload, size_t size);
    void Update();

    bool IsActive() const { return mActive; }
    bool IsConnecting() const { return mConnecting; }
    bool IsIdentified() const { return mIdentified; }
    int32_t GetCountdown() const { return mCountdown; }
    // Null until the peer has identified itself.
    const char *GetPeerName() const { return mPeerName ? mPeerName->c_str() : nullptr; }
    void SetPacketHandler(PacketHandler handler) { mPacketHandler = handler; }

    // What a read delivered: whole packets go to the packet handler; a malformed
    // length closes the link. Update calls it after each read.
    void HandleReceived(const uint8_t *data, size_t size);

    // Close, identification request, identification; anything else is reported.
    static void StandardHandler(TindleSocket &socket, const NetPacket::Packet &packet);

  private:
    bool FinishConnect();
    void ReadPackets();
    void Flush();
    void ReportLastError();

    bool mActive = false;
    int mHandle = -1;
    sockaddr_in mPeerAddress{};
    bool mClientMode = false;
    bool mConnecting = false;
    bool mIdentified = false;
    int32_t mCountdown = -1;
    std::optional<std::string> mPeerName;
    PacketHandler mPacketHandler = StandardHandler;

    PacketStream mIncoming;
    std::vector<uint8_t> mOutgoing;
    bool mDropping = false; // a send failure was reported; quiet until the backlog drains
};
