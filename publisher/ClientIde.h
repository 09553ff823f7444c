// The host activity's command names, fixed at start-up.
#pragma once

namespace salon {

// Holds the command strings that ClientIdeSystem passes on to the host. They are sent exactly as
// spelled here, so an edit to a string changes the command itself.
struct ClientIde {
    static constexpr const char* Interstitial = "ADInterstitial";
    static constexpr const char* Video = "ADShowVideo";
    static constexpr const char* NativeNt = "ADShowNativeNt";
    static constexpr const char* Native = "ADShowNative";
    static constexpr const char* iconNative = "showIconNavtive";
    static constexpr const char* HideNative = "ADHideNative";
    static constexpr const char* Quit = "ADShowQuit";
    static constexpr const char* MoreExciting = "ADShowMoreExciting";
    static constexpr const char* Yscl = "YinSiZhengCe";
    static constexpr const char* Alert = "ADShowAlert";
    static constexpr const char* Toast = "ADShowTost";
    // Each test name is the plain one with Test in front, the string ClientIdeSystem builds when
    // its test flag is true: ADShowVideo becomes TestADShowVideo.
    static constexpr const char* TestNative = "TestADShowNative";
    static constexpr const char* TestInterstitial = "TestADInterstitial";
    static constexpr const char* TestVideo = "TestADShowVideo";
    static constexpr const char* Ready = "onReady";
    static constexpr const char* ChannelInfo = "onChannelInfo";
    static constexpr const char* Logout = "onLogout";
};

}  // namespace salon
