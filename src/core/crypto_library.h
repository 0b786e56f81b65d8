#pragma once

// Call first in main, before anything uses libcrypto. Worker threads that used it free their
// per-thread state when they end, which at process exit can be after libcrypto's own exit
// handler has freed it already (a double free); so the library is told not to clean up at exit.
void prepareCryptoLibrary();
