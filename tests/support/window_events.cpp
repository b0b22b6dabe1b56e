/*
 * Builds SDL events by hand and puts them on SDL's own queue, where they wait until the
 * application polls. Nothing is handled during the call, so a test must step the application
 * before it looks for an effect.
 */
#include "support/window_events.hpp"

#include <SDL.h>

#include <initializer_list>

namespace testsupport {

void pushMove(int pixelX, int pixelY) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = pixelX;
    move.motion.y = pixelY;
    SDL_PushEvent(&move);
}

void pushClick(int pixelX, int pixelY) {
    // The move goes first, so the pointer is already at the pixel when the press arrives.
    pushMove(pixelX, pixelY);
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        SDL_Event b{};
        b.type = type;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.x = pixelX;
        b.button.y = pixelY;
        SDL_PushEvent(&b);
    }
}

void pushKeyDown(int keyCode) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = keyCode;
    SDL_PushEvent(&e);
}

void pushKeyUp(int keyCode) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = keyCode;
    SDL_PushEvent(&e);
}

void pushFocus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

}  // namespace testsupport
