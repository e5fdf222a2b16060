// The account client's side of the bridge: its entry, the credential store's mirror, the
// activation report and the two alerts.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "accounts/AccountAlert.h"
#include "accounts/AccountCredentialStore.h"
#include "accounts/RankViewController.h"
#include "accounts/UserCentreClient.h"
#include "accounts/UserCentreProtocol.h"
#include "accounts/UserCentreReplies.h"
#include "base/Log.h"
#include "data/GameSettings.h"
#include "linux/QLSDK_Linux.h"
#include "meta/MenuScene_1.h"
#include "network/HttpClient.h"

namespace {

constexpr const char* kService = "com.Quillon.Ombrix2";
constexpr long kActivationTimeoutMs = 5000;

// Of the 21 masks, ids 5, 11 and 16 to 19 begin at "2", the others at "0".
bool maskDefaultsToTwo(int id) { return id == 5 || id == 11 || (id >= 16 && id <= 19); }

} // namespace

void QLSDK_Linux::openRankView(e2d::Ref* layer)
{
    // Remembered before the screen is made, so the layer is kept even when create gives none.
    menuLayer = layer;
    if (auto* rank = RankViewController::create())
        rank->present();
}

void QLSDK_Linux::resetMenuLayerButton()
{
    // The cast looks into the object itself, so the remembered layer must still be alive when this
    // is called.
    if (menuLayer && dynamic_cast<MenuScene_1*>(menuLayer))
        menuLayer = nullptr;
}

AccountCredentialStore& QLSDK_Linux::credentialStore()
{
    // Made again when the data folder changes (tests move it).
    static std::unique_ptr<AccountCredentialStore> store;
    // Built on each call just to learn the current path. When the path has changed the old store
    // is destroyed, so a reference from an earlier call must not be kept.
    AccountCredentialStore probe(kService);
    if (!store || store->path() != probe.path())
        store = std::make_unique<AccountCredentialStore>(kService);
    return *store;
}

void QLSDK_Linux::keychain_Init()
{
    AccountCredentialStore& store = credentialStore();
    for (const char* key : {"UserMoney", "UserDiamond", "UserStrength"}) {
        std::string value;
        // Only an entry that cannot be read gets the default; one that is there is merely logged,
        // so calling this again leaves the player's amounts alone.
        if (!store.read(key, &value)) {
            value = "0";
            store.write(key, value);
            e2d::log("空的！！！！！");
        }
        e2d::log("从Keychain：%s", value.c_str());
    }
    for (int id = 1; id <= 21; ++id) {
        // The longest key, "faceMask_21_State", takes 17 characters and the null, well within 32.
        char key[32];
        std::snprintf(key, sizeof(key), "faceMask_%d_State", id);
        std::string value;
        // For id 5 a missing "faceMask_5_State" is created as "2", for id 6 as "0".
        if (!store.read(key, &value))
            store.write(key, maskDefaultsToTwo(id) ? "2" : "0");
    }
}

int QLSDK_Linux::get_Data_From_Keychain(const char* key)
{
    std::string value;
    if (!key || !credentialStore().read(key, &value))
        return 0;
    // atoi stops at the first character that is no digit: "12x" gives 12, "x" gives 0. A stored 0
    // therefore looks the same to the caller as a missing entry.
    return std::atoi(value.c_str());
}

void QLSDK_Linux::set_Data_To_Keychain(const char* key, int value)
{
    if (key)
        credentialStore().write(key, std::to_string(value));
}

std::string QLSDK_Linux::getMac() { return "02:00:00:00:00:00"; }

void QLSDK_Linux::gameAct()
{
    const std::string appId = std::to_string(GameSettings::getInstance().number(GameSettings::Key::StoreAppId));
    // The values need no escaping: the id is a decimal number and the address is the fixed text of
    // getMac.
    const std::string url = GameSettings::getInstance().text(GameSettings::Key::AccountBridgeUrl) +
        usercentre::kActivationPath + "?appId=" + appId + "&mac=" + getMac() + "&ifa=";
    e2d::log("激活：%s", appId.c_str());
    auto* request = new e2d::network::HttpRequest();
    request->setUrl(url.c_str());
    request->setRequestType(e2d::network::HttpRequest::Type::GET);
    request->setTimeoutMs(kActivationTimeoutMs);
    request->setMaxReplyBytes(usercentre::kMaxReplyBytes);
    // Captures nothing, so the reply may come at any time without depending on another object's
    // life.
    request->setResponseCallback([](e2d::network::HttpClient*, e2d::network::HttpResponse* response) {
        if (!usercentre::hasBody(response)) {
            e2d::log("test");
            return;
        }
        const auto* data = response->getResponseData();
        // The body has no closing null, so the length goes along as the precision: a reply of 5000
        // bytes shows its first 1024, one of 200 all of it.
        const size_t shown = data->size() < 1024 ? data->size() : 1024;
        e2d::log("%.*s", static_cast<int>(shown), data->data());
    });
    e2d::network::HttpClient::getInstance()->send(request);
    // Gives up this function's own reference; the request must not be touched after it.
    request->release();
}

void QLSDK_Linux::showAlertView() { AccountAlert::show("敬请期待", "此功能尚未开放"); }

void QLSDK_Linux::showAlertViewResultTemp(const std::string& message) { AccountAlert::show("结算结果", message); }
