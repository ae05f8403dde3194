// Preloaded into the tests when they run under the sanitizers.
//
// SDL, the graphics driver and the sound library open driver libraries and close them again. What a driver keeps
// for good then reads as leaked, from an unknown module, once its library is gone. Keeping every library loaded until
// the process ends lets the leak check speak of this program's own memory only.

extern "C" int dlclose(void*) {
    return 0;
}
