// Linked into the libFuzzer programs only: the process environment installs no crash handler,
// so libFuzzer's own signal handlers stay and save each finding's input.
extern "C" const bool ic_keep_own_crash_handling = true;
