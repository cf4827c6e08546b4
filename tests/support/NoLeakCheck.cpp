// Linked only into test programs that draw (see tests/CMakeLists.txt): their leak scan at exit
// would crash on the software GL driver's thread-local storage.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
