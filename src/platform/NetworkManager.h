#pragma once
// NetworkManager: the named network links, one TindleSocket each. The game has
// one, "Loomtide", to the companion tool on this machine; it is made on request
// at the next update and removed once its socket has closed.
#include "core/NamedList.h"
#include "platform/PacketStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TindleSocket;

class NetworkManager
{
  public:
    static constexpr const char *kLoomtideLink = "Loomtide";
    static constexpr const char *kLoomtideAddress = "127.0.0.1";

    explicit NetworkManager(uint16_t port = NetPacket::kDefaultPort);
    ~NetworkManager();
    NetworkManager(const NetworkManager &) = delete;
    NetworkManager &operator=(const NetworkManager &) = delete;

    void RequestConnect() { mConnectRequested = true; }
    void Update();
    bool HasLink(const char *name) const;
    TindleSocket *GetLink(const char *name) const;
    int32_t GetLinkCount() const { return mLinks.GetCount(); }
    bool SendTo(const char *name, const std::vector<uint8_t> &packet);

    // The EntityManager's enemy report: sent to the Loomtide link of the global
    // NetworkManager while that link exists.
    static void ReportToLoomtide(int32_t kind, const uint8_t *payload, size_t size);

  private:
    NamedList mLinks{true};
    bool mConnectRequested = false;
    uint16_t mPort;
};
