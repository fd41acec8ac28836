/*
 * Wraps one non-blocking TCP client socket with an outgoing byte queue and an incoming
 * PacketStream. Connect starts the connection. Each Update first confirms a pending connect, then
 * flushes queued bytes, reads at most one chunk and hands whole packets to the packet handler. It
 * finally drives the identify handshake on a countdown. Any fatal error calls Close, which resets
 * all link state, so IsActive turns false and the owner can drop the link.
 */
#include "platform/TindleSocket.h"

#include "core/DebugLog.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

TindleSocket::TindleSocket() = default;

TindleSocket::~TindleSocket()
{
    Close();
}

bool TindleSocket::CreateSocket()
{
    // Closing first lets a socket be recreated without leaking the previous descriptor.
    Close();
    mHandle = socket(AF_INET, SOCK_STREAM, 0);
    if (mHandle < 0)
    {
        DebugForcePrint("TindleSocket reports unable to create new socket!\n");
        mHandle = -1;
        return false;
    }
    DebugPrint("Booted TindleSocket on handle %i\n", mHandle);
    const int flags = fcntl(mHandle, F_GETFL, 0);
    if (flags < 0 || fcntl(mHandle, F_SETFL, flags | O_NONBLOCK) < 0)
    {
        // A blocking socket would stall the tick: refuse to use it.
        DebugForcePrint("TindleSocket reports unable to create new socket!\n");
        ::close(mHandle);
        mHandle = -1;
        return false;
    }
    DebugPrint("Booted in non-blocking mode.\n");
    mActive = true;
    return true;
}

bool TindleSocket::Connect(const char *address, uint16_t port)
{
    if (!mActive || !address)
        return false;
    mPeerAddress = {};
    mPeerAddress.sin_family = AF_INET;
    mPeerAddress.sin_port = htons(port);
    // Only a dotted IPv4 literal is accepted; a host name fails here and closes the socket.
    if (inet_pton(AF_INET, address, &mPeerAddress.sin_addr) != 1)
    {
        DebugForcePrint("TindleSocket:  Error when connecting.\n");
        DebugForcePrint("-Last Winsock error was %i\n", EINVAL);
        Close();
        return false;
    }
    mClientMode = true;
    if (connect(mHandle, reinterpret_cast<const sockaddr *>(&mPeerAddress), sizeof mPeerAddress) == 0 ||
        errno == EINPROGRESS)
    {
        // Even an immediate success is confirmed by the first update, so the
        // link always announces itself the same way.
        DebugPrint("Socket is connecting...\n");
        mConnecting = true;
        return true;
    }
    DebugForcePrint("TindleSocket:  Error when connecting.\n");
    ReportLastError();
    Close();
    return false;
}

void TindleSocket::Close()
{
    if (mHandle >= 0)
        ::close(mHandle);
    mHandle = -1;
    mActive = false;
    mConnecting = false;
    mIdentified = false;
    mCountdown = -1;
    mPeerName.reset();
    mIncoming.Clear();
    mOutgoing.clear();
    mDropping = false;
}

void TindleSocket::ReportLastError()
{
    DebugForcePrint("-Last Winsock error was %i\n", errno);
}

bool TindleSocket::Send(uint16_t type, const void *payload, size_t size)
{
    return Send(NetPacket::Build(type, payload, size));
}

bool TindleSocket::Send(const std::vector<uint8_t> &packet)
{
    if (!mActive || packet.empty())
    {
        DebugForcePrint("TindleSocket:  Sending data failed.\n");
        return false;
    }
    // The queue is capped at kMaxBacklog bytes, and a packet that would exceed the cap is refused
    // whole rather than split.
    if (mOutgoing.size() + packet.size() > kMaxBacklog)
    {
        // The peer has stopped reading. Say so once, not once a tick.
        if (!mDropping)
            DebugForcePrint("TindleSocket:  Sending data failed.\n");
        mDropping = true;
        return false;
    }
    mOutgoing.insert(mOutgoing.end(), packet.begin(), packet.end());
    Flush();
    // Returns whether the link is still active, not whether the bytes left; anything still queued
    // waits for later flushes.
    return mActive;
}

void TindleSocket::Flush()
{
    while (mActive && !mConnecting && !mOutgoing.empty())
    {
        // MSG_NOSIGNAL: a peer that has gone must not end the game with SIGPIPE.
        const ssize_t sent = send(mHandle, mOutgoing.data(), mOutgoing.size(), MSG_NOSIGNAL);
        if (sent > 0)
        {
            // Partial sends are normal on a non-blocking socket, so the sent prefix is erased and
            // the rest is retried.
            mOutgoing.erase(mOutgoing.begin(), mOutgoing.begin() + sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        // A full kernel buffer leaves the rest queued for the next Update.
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        DebugForcePrint("TindleSocket:  Sending data failed.\n");
        ReportLastError();
        mOutgoing.clear();
        return;
    }
    if (mOutgoing.empty())
        mDropping = false;
}

bool TindleSocket::FinishConnect()
{
    fd_set writable;
    FD_ZERO(&writable);
    FD_SET(mHandle, &writable);
    // A 1 ms wait keeps the tick from stalling; an unfinished connect just returns false and is
    // checked again on the next update.
    timeval wait{0, 1000};
    if (select(mHandle + 1, nullptr, &writable, nullptr, &wait) <= 0 || !FD_ISSET(mHandle, &writable))
        return false;
    // Writable also means the connect failed; only SO_ERROR tells which.
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(mHandle, SOL_SOCKET, SO_ERROR, &error, &size) < 0)
        error = errno;
    if (error != 0)
    {
        DebugForcePrint("TindleSocket:  Error when connecting.\n");
        DebugForcePrint("-Last Winsock error was %i\n", error);
        Close();
        return false;
    }
    DebugForcePrint("Done\n");
    DebugForcePrint("Client connected to server!\n");
    mConnecting = false;
    // The countdown starts at 1, so the first identify request goes out later in this same Update,
    // after the flush and the read.
    mCountdown = 1;
    return true;
}

void TindleSocket::ReadPackets()
{
    // One read takes at most kMaxPacketSize bytes; any further waiting data is read on later
    // updates.
    uint8_t buffer[NetPacket::kMaxPacketSize];
    const ssize_t got = recv(mHandle, buffer, sizeof buffer, 0);
    if (got == 0)
    {
        DebugForcePrint("TindleSocket:  The remote client closed the connection.\n");
        Close();
        return;
    }
    if (got < 0)
    {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return;
        DebugForcePrint("TindleSocket:  Error when reading from the socket.\n");
        ReportLastError();
        Close();
        return;
    }
    HandleReceived(buffer, static_cast<size_t>(got));
}

void TindleSocket::HandleReceived(const uint8_t *data, size_t size)
{
    const bool wasActive = mActive;
    mIncoming.Feed(data, size);
    NetPacket::Packet packet;
    std::string error;
    // Stop as soon as a packet closes the link: what follows it is not ours.
    while (mActive || !wasActive)
    {
        const PacketStream::Result result = mIncoming.Next(packet, error);
        if (result == PacketStream::Result::NeedMore)
            return;
        if (result == PacketStream::Result::Malformed)
        {
            DebugForcePrint("TindleSocket:  Malformed packet (%s); closing the link.\n", error.c_str());
            Close();
            return;
        }
        if (mPacketHandler)
            mPacketHandler(*this, packet);
    }
}

void TindleSocket::Update()
{
    if (!mActive)
        return;
    if (mConnecting && !FinishConnect())
        return;
    Flush();
    ReadPackets();
    if (!mActive)
        return;
    // A countdown of -1 means idle; positive values tick down once per update.
    if (mCountdown > 0)
        mCountdown--;
    if (mCountdown == 0 && !mIdentified)
    {
        // A peer name set before the countdown ran out ends the handshake without sending another
        // request.
        if (mPeerName)
        {
            mCountdown = -1;
            mIdentified = true;
        }
        else
        {
            Send(NetPacket::Build(NetPacket::kIdentifyRequest, NetPacket::kHandshakeText));
            DebugPrint("Sent identification packet request\n");
            // With no reply, the request is repeated every kIdentifyInterval updates.
            mCountdown = kIdentifyInterval;
        }
    }
}

// A close packet ends the link, an identify request is answered with kGameName, and an identify
// reply records the peer name and ends the handshake.
void TindleSocket::StandardHandler(TindleSocket &socket, const NetPacket::Packet &packet)
{
    switch (packet.type)
    {
    case NetPacket::kClose:
        socket.Close();
        break;
    case NetPacket::kIdentifyRequest:
        socket.Send(NetPacket::Build(NetPacket::kIdentify, kGameName));
        break;
    case NetPacket::kIdentify:
        // The name stops at the first zero byte and is logged through Printable, so peer bytes
        // cannot put terminal control codes into the log.
        socket.mPeerName = packet.Text();
        DebugForcePrint("Connecter has identified itself as %s\n", NetPacket::Printable(*socket.mPeerName).c_str());
        socket.mCountdown = -1;
        socket.mIdentified = true;
        break;
    default:
        DebugForcePrint("TindleSocket:  Unknown packet read!  Contents:\n");
        DebugForcePrint(" Length: %i\n", packet.length);
        DebugForcePrint(" Type: %i\n", packet.type);
        DebugForcePrint(" Contents: %s\n", NetPacket::Printable(packet.Text()).c_str());
        break;
    }
}
