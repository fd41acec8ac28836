/*
 * Owns the named socket links and drives them once per tick. A connect request only sets a flag;
 * the next Update turns it into a Loomtide socket if that link is absent. Update then steps every
 * link and removes each one whose socket has become inactive; removal deletes the socket through
 * DeleteSocket.
 */
#include "platform/NetworkManager.h"

#include "core/GlobalState.h"
#include "platform/TindleSocket.h"

namespace
{
void DeleteSocket(void *data)
{
    delete static_cast<TindleSocket *>(data);
}
} // namespace

NetworkManager::NetworkManager(uint16_t port) : mPort(port)
{
}

NetworkManager::~NetworkManager() = default;

void NetworkManager::Update()
{
    if (mConnectRequested)
    {
        mConnectRequested = false;
        if (!HasLink(kLoomtideLink))
        {
            auto *link = new TindleSocket();
            // The link is listed before the connect is tried, so a socket that fails to create or
            // connect is removed in this same Update, when it reports inactive.
            mLinks.AddTailWithDeleter(kLoomtideLink, link, DeleteSocket);
            if (link->CreateSocket())
                link->Connect(kLoomtideAddress, mPort);
        }
    }
    for (void *data = mLinks.FirstData(); data; data = mLinks.NextData())
    {
        auto *link = static_cast<TindleSocket *>(data);
        link->Update();
        if (!link->IsActive())
            mLinks.RemoveAtCursor();
    }
}

bool NetworkManager::HasLink(const char *name) const
{
    return GetLink(name) != nullptr;
}

TindleSocket *NetworkManager::GetLink(const char *name) const
{
    return name ? static_cast<TindleSocket *>(mLinks.GetDataByName(name)) : nullptr;
}

bool NetworkManager::SendTo(const char *name, const std::vector<uint8_t> &packet)
{
    TindleSocket *link = GetLink(name);
    return link && link->Send(packet);
}

void NetworkManager::ReportToLoomtide(int32_t kind, const uint8_t *payload, size_t size)
{
    NetworkManager *network = Global().rNetworkManager;
    // Kinds outside 0 to 65535 are dropped because the packet type field is only 16 bits.
    if (!network || !network->HasLink(kLoomtideLink) || kind < 0 || kind > 0xFFFF)
        return;
    network->SendTo(kLoomtideLink, NetPacket::Build(static_cast<uint16_t>(kind), payload, size));
}
