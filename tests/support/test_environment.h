#pragma once

// Fixed environment for every test run, also when a test binary is started by hand:
// offscreen widgets, Warsaw time, UTF-8.
void prepareTestEnvironment();
