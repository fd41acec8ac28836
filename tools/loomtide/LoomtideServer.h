#pragma once
// The companion's side of the network link: listens on loopback, takes one game
// at a time, identifies itself and asks the game to, and turns the game's count
// reports into samples. It never blocks for longer than a Poll's time-out.
#include "platform/PacketStream.h"

#include <cstdint>
#include <functional>
#include <string>

class LoomtideServer
{
  public:
    static constexpr const char *kName = "Loomtide";

    struct Sample
    {
        int64_t tick;   // the report's number since the game linked up: one per world tick
        double seconds; // since Loomtide started
        int32_t count;
    };

    LoomtideServer() = default;
    ~LoomtideServer();
    LoomtideServer(const LoomtideServer &) = delete;
    LoomtideServer &operator=(const LoomtideServer &) = delete;

    // False with a message when the port cannot be had (busy, refused).
    bool Listen(uint16_t port, std::string &error);
    uint16_t GetPort() const { return mPort; }
    // Waits up to timeoutMs for the listener or the game and handles what came.
    void Poll(int timeoutMs, double now);
    // Tells the game the link is closing, then closes it.
    void Shutdown();

    bool IsLinked() const { return mClient >= 0; }
    const std::string &GetPeerName() const { return mPeerName; }
    bool HasCount() const { return mReports > 0; }
    int32_t GetCount() const { return mCount; }
    int64_t GetReports() const { return mReports; }

    std::function<void(const std::string &)> onMessage;
    std::function<void(const Sample &)> onSample;

  private:
    void AcceptGame();
    void ReadGame(double now);
    void Handle(const NetPacket::Packet &packet, double now);
    void Send(const std::vector<uint8_t> &packet);
    void Drop(const std::string &why);
    void Say(const std::string &text);

    int mListener = -1;
    int mClient = -1;
    uint16_t mPort = 0;
    PacketStream mIncoming;
    std::string mPeerName;
    int32_t mCount = 0;
    int64_t mReports = 0;
};
