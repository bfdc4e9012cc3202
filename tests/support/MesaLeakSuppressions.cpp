// Mesa's drivers keep a few blocks for the life of the process. They are held
// loaded (see SdlHiddenGlContext::TryDriver), so the leak checker can name them and skip them,
// with what SDL keeps for the library it holds. The game this program starts reads
// the same list from tests/lsan.supp, which the asan test preset hands it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libLLVM\n"
           "leak:libglapi.so\nleak:libdbus-1.so\nleak:libSDL2\n";
}
