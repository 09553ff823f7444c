// What a window costs before the game holds anything: SDL2 alone opening the window the game
// opens (same flags, same renderer asked for) and presenting cleared frames at the game's pace.
// bench/start-and-memory.py measures its peak resident memory beside the game's, so that the
// game's own share shows apart from the driver's (under Xvfb, software GL's code and buffers).
//
//   salon_window_floor WIDTHxHEIGHT FRAMES
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
    int width = 0, height = 0, frames = 0;
    if (argc != 3 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 ||
        height <= 0 || std::sscanf(argv[2], "%d", &frames) != 1 || frames <= 0) {
        std::fprintf(stderr, "usage: salon_window_floor WIDTHxHEIGHT FRAMES\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    // As the game's window device makes them.
    SDL_Window* window = SDL_CreateWindow("Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "no window or renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The game's loop: a frame never starts sooner than 1/64 s after the one before.
    const auto shortest = std::chrono::microseconds(15625);
    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        if (frame > 0) std::this_thread::sleep_until(last + shortest);
        last = std::chrono::steady_clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 40, 40, 48, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
