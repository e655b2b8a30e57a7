/* Preloaded into leak-checked test runs: every dlclose is a no-op, so the libraries a run
 * opened (the OpenGL driver above all) stay mapped until LeakSanitizer looks at the heap at
 * exit. Otherwise the driver's own allocations show as "<unknown module>" and no suppression
 * of leaks.supp can match them. */
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
