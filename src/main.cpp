// The entry point: the game in its window until it is closed (or for --frames N). Failures that
// leave the game unable to run (no display, no GPU) end it with a message and a non-zero exit code.
#include "app/game_app.hpp"

int main(int argc, char** argv) { return app::runProgram(argc, argv); }
