#include "platform/backends/sdl/SdlEventPump.h"

#include <SDL.h>

namespace salon {

WindowEvents PumpWindowEvents(InputFrame& in, int screenHeight) {
    WindowEvents out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    out.resized = true;
                    out.width = e.window.data1;
                    out.height = e.window.data2;
                    screenHeight = e.window.data2;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    in.pointerHeld = true;
                    in.pointerPressed = true;
                    in.pointerScreen = {static_cast<float>(e.button.x),
                                        static_cast<float>(screenHeight - e.button.y)};
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    in.pointerHeld = false;
                    in.pointerReleased = true;
                    in.pointerScreen = {static_cast<float>(e.button.x),
                                        static_cast<float>(screenHeight - e.button.y)};
                }
                break;
            case SDL_MOUSEMOTION:
                in.pointerScreen = {static_cast<float>(e.motion.x),
                                    static_cast<float>(screenHeight - e.motion.y)};
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                switch (e.key.keysym.sym) {
                    case SDLK_r:
                        in.keys[static_cast<int>(Key::R)] = true;
                        break;
                    case SDLK_ESCAPE:
                        in.keys[static_cast<int>(Key::Escape)] = true;
                        break;
                    case SDLK_SPACE:
                        in.keys[static_cast<int>(Key::Space)] = true;
                        break;
                    case SDLK_RETURN:
                        in.keys[static_cast<int>(Key::Return)] = true;
                        break;
                    case SDLK_F1:
                        in.keys[static_cast<int>(Key::F1)] = true;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace salon
