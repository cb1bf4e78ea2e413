#pragma once

#include <string>

// Outgoing: one function per host method. Each does nothing while no host is installed.
void Helper_Pay(int serial, int payId, const std::string& productCode, const std::string& price);
void Helper_OssEvent(const std::string& category, const std::string& action, const std::string& label);
void Helper_OssLevel(int level, int state);
void Helper_PlayAd(int type, int param);
void Helper_HideAd(int type, int param);
void Helper_Notify(const std::string& a, const std::string& b);
void Helper_MoreGame();
void Helper_ExitGame();
void Helper_Discoud();
std::string getPackageNameJNI(); // empty without a host

// Incoming: the host's answers. Each dispatches its custom event synchronously on the calling
// thread, which must be the engine's main thread. The event data lives only during the
// dispatch: an ordered map int -> int with one entry, or string -> string for "shopPrice".
void NativeLoginCallback();                     // "loginCall", no data
void NativePayCallback(int serial, int result); // "payCallback" {serial -> result}
void NativeAdCallback(int value, int type);     // "adCallback" {value -> type}
void NativeRewardCallback(int a, int b);        // "rewardCallback" {a -> b}
void NativeShopPriceCallback(const std::string& productCodes, const std::string& prices); // "shopPrice"

// The custom event names.
constexpr const char* kLoginCallEvent = "loginCall";
constexpr const char* kPayCallbackEvent = "payCallback";
constexpr const char* kAdCallbackEvent = "adCallback";
constexpr const char* kRewardCallbackEvent = "rewardCallback";
constexpr const char* kShopPriceEvent = "shopPrice";
