// Loaded into a program with LD_PRELOAD (bench/draw-game.sh), this measures the time between
// consecutive frame ends: the whole frame of a program that draws frame after frame without
// waiting, as the game does in a window running a QA script. A frame ends at SDL_RenderPresent,
// or at SDL_RenderFlush in a program that flushes each frame before showing it (the game: a
// window that shows only what changed copies it to the screen without any SDL_RenderPresent);
// a present that follows such a flush belongs to its frame. At exit it prints the
// count, mean and median of the intervals, leaving out the first SALON_PRESENT_SKIP of them (the
// start), to standard error or to the file SALON_PRESENT_OUT names. With SALON_PRESENT_EACH=FILE
// it also writes every interval kept on a line of its own: its milliseconds, the pixels of the
// textures made during it for images (SDL_CreateTextureFromSurface, or a static SDL_CreateTexture:
// an atlas page's upload, whole or its first part) and the pixels copied into static textures
// (SDL_UpdateTexture: the later parts of a page's upload), so that frames that upload can be
// told from those that do not, the milliseconds spent inside those two makings, and those spent
// decoding image files on the drawing thread (IMG_Load_RW: an image needed at once, such as a
// page's preview read when it is first drawn).
#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Intervals {
    std::vector<double> ms;
    std::vector<long long> made;        // pixels of textures made for images, per interval
    std::vector<long long> filled;      // pixels copied into static textures, per interval
    std::vector<double> makingMs;       // time spent making those textures, per interval
    std::vector<double> decodingMs;     // time spent decoding files on the drawing thread
    long long making = 0, filling = 0;  // ... since the last present
    double makingTime = 0, decodingTime = 0;
    pthread_t drawing{};  // the thread that presents
    Clock::time_point last;
    long presents = 0;        // frame ends so far
    bool flushEnded = false;  // the last frame end was a flush, and no present came after it

    void EndFrame() {
        const Clock::time_point now = Clock::now();
        if (presents++ > 0) {
            ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            made.push_back(making);
            filled.push_back(filling);
            makingMs.push_back(makingTime);
            decodingMs.push_back(decodingTime);
        } else {
            drawing = pthread_self();
        }
        making = filling = 0;
        makingTime = decodingTime = 0;
        last = now;
    }

    ~Intervals() {
        const char* skipText = std::getenv("SALON_PRESENT_SKIP");
        const size_t skip = skipText ? static_cast<size_t>(std::strtoul(skipText, nullptr, 10)) : 0;
        if (ms.size() <= skip) return;
        std::vector<double> kept(ms.begin() + static_cast<std::ptrdiff_t>(skip), ms.end());
        double sum = 0;
        for (double t : kept) sum += t;
        std::sort(kept.begin(), kept.end());
        const char* outPath = std::getenv("SALON_PRESENT_OUT");
        FILE* out = outPath ? std::fopen(outPath, "w") : stderr;
        if (!out) return;
        std::fprintf(out, "frames %zu mean %.2f median %.2f\n", kept.size(),
                     sum / static_cast<double>(kept.size()), kept[kept.size() / 2]);
        if (out != stderr) std::fclose(out);
        const char* eachPath = std::getenv("SALON_PRESENT_EACH");
        if (FILE* each = eachPath ? std::fopen(eachPath, "w") : nullptr) {
            for (size_t i = skip; i < ms.size(); ++i)
                std::fprintf(each, "%.3f %lld %lld %.3f %.3f\n", ms[i], made[i], filled[i],
                             makingMs[i], decodingMs[i]);
            std::fclose(each);
        }
    }
};

Intervals g_intervals;

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const Present next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    next(renderer);
    if (g_intervals.flushEnded) {
        g_intervals.flushEnded = false;
        return;
    }
    g_intervals.EndFrame();
}

extern "C" int SDL_RenderFlush(SDL_Renderer* renderer) {
    using Flush = int (*)(SDL_Renderer*);
    static const Flush next = reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "SDL_RenderFlush"));
    const int result = next(renderer);
    g_intervals.EndFrame();
    g_intervals.flushEnded = true;
    return result;
}

extern "C" SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    using Create = SDL_Texture* (*)(SDL_Renderer*, SDL_Surface*);
    static const Create next =
        reinterpret_cast<Create>(dlsym(RTLD_NEXT, "SDL_CreateTextureFromSurface"));
    if (!surface) return next(renderer, surface);
    g_intervals.making += static_cast<long long>(surface->w) * surface->h;
    const Clock::time_point start = Clock::now();
    SDL_Texture* texture = next(renderer, surface);
    g_intervals.makingTime +=
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return texture;
}

// Static textures are the images' (the frame cache's is a target, the camera's streams).
extern "C" SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w,
                                          int h) {
    using Create = SDL_Texture* (*)(SDL_Renderer*, Uint32, int, int, int);
    static const Create next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "SDL_CreateTexture"));
    if (access != SDL_TEXTUREACCESS_STATIC) return next(renderer, format, access, w, h);
    g_intervals.making += static_cast<long long>(w) * h;
    const Clock::time_point start = Clock::now();
    SDL_Texture* texture = next(renderer, format, access, w, h);
    g_intervals.makingTime +=
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return texture;
}

extern "C" int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels,
                                 int pitch) {
    using Update = int (*)(SDL_Texture*, const SDL_Rect*, const void*, int);
    static const Update next = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateTexture"));
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, &access, &w, &h) == 0 &&
        access == SDL_TEXTUREACCESS_STATIC)
        g_intervals.filling +=
            rect ? static_cast<long long>(rect->w) * rect->h : static_cast<long long>(w) * h;
    return next(texture, rect, pixels, pitch);
}

extern "C" SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc) {
    using Load = SDL_Surface* (*)(SDL_RWops*, int);
    static const Load next = reinterpret_cast<Load>(dlsym(RTLD_NEXT, "IMG_Load_RW"));
    if (g_intervals.presents == 0 || !pthread_equal(pthread_self(), g_intervals.drawing))
        return next(src, freesrc);
    const Clock::time_point start = Clock::now();
    SDL_Surface* surface = next(src, freesrc);
    g_intervals.decodingTime +=
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return surface;
}
