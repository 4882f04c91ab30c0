// The source of the test programs' precompiled header (tests/CMakeLists.txt); it holds no code.
