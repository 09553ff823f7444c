// The host of the web game: the page's side of the host bridge.
//
// The interface, for a publisher's page that brings its own host:
//
//   window.salonHost = {
//     // Called by the game for every host command ("ADShowNative", "TestADShowVideo",
//     // "onChannelInfo", "ADShowAlert", ...), with one text argument (may be empty).
//     // Return false when this host has no such command: the game treats the call as failed,
//     // as a missing method of the host activity. A thrown error fails the call too.
//     call(command, argument) { ... },
//   };
//
//   The host answers, at any later moment, through the game's page object:
//     salonGame.callMsg(text)      a rewarded video was watched to the end (text not empty)
//     salonGame.callFail(text)     the video was not completed
//     salonGame.callChannel(json)  channel information, a JSON object as text ("" keeps the last)
//
// Define window.salonHost before page.js runs to replace the stand-in below.
//
// The stand-in answers as a friendly host would, like the desktop stand-in's automatic mode:
// "onChannelInfo" gets callChannel with the channel file (channel.json beside the page, or the
// file named by ?channel-json=), a rewarded video shows a clearly marked pretend video for two
// seconds and then answers callMsg (a second request while one plays gets callFail), an alert
// shows its text as a toast, quitting shows a goodbye toast (a page cannot close its tab), and
// every other command is only logged. Every call is kept in salonHost.calls for tests.
"use strict";

(function () {
  if (window.salonHost) return;  // the page brings its own host

  const CHANNEL_ANSWER_DELAY_MS = 200;
  const VIDEO_SECONDS = 2;
  const TOAST_MS = 2500;

  // Used when no channel file can be read.
  const DEFAULT_CHANNEL = {
    channelName: "test", platform: "WebGL", mail: "care@salon-studio.example",
    moreGames: true, ysclBtn: true, showMail: true, showAdIcon: true, showLogout: true,
  };

  let channelText = JSON.stringify(DEFAULT_CHANNEL);
  let videoTimer = null;
  let toastTimer = null;

  function game() { return window.salonGame; }

  function toast(text) {
    const el = document.getElementById("host-toast");
    if (!el) return;
    el.textContent = text;
    el.classList.remove("hidden");
    clearTimeout(toastTimer);
    toastTimer = setTimeout(() => el.classList.add("hidden"), TOAST_MS);
  }

  function showVideo() {
    const el = document.getElementById("host-video");
    let left = VIDEO_SECONDS;
    const draw = () => {
      el.innerHTML = "";
      const label = document.createElement("div");
      label.className = "label";
      label.textContent = "Pretend video (stand-in host)";
      const count = document.createElement("div");
      count.className = "count";
      count.textContent = String(left);
      el.append(label, count);
    };
    draw();
    el.classList.remove("hidden");
    videoTimer = setInterval(() => {
      left -= 1;
      if (left > 0) {
        draw();
        return;
      }
      clearInterval(videoTimer);
      videoTimer = null;
      el.classList.add("hidden");
      game().callMsg("watched");
    }, 1000);
  }

  const commands = {
    onChannelInfo() {
      setTimeout(() => game().callChannel(channelText), CHANNEL_ANSWER_DELAY_MS);
    },
    ADShowVideo() { commands.TestADShowVideo(); },
    TestADShowVideo() {
      if (videoTimer) {
        setTimeout(() => game().callFail("a video is already playing"), 0);
        return;
      }
      showVideo();
    },
    ADShowAlert(text) { toast(text); },
    ADShowQuit() { toast("Bye bye!"); },
  };

  window.salonHost = {
    calls: [],
    call(command, argument) {
      this.calls.push([command, argument]);
      console.log("host: " + command + " " + JSON.stringify(argument));
      const handler = commands[command];
      if (handler) handler(argument);
      return true;
    },
    // The stand-in's channel information; the page sets it from the channel file.
    setChannel(text) { channelText = text; },
  };
})();
