#pragma once

// The stand-in engine of this build: a child window that paints, reports its first frame
// and writes every call it gets to standard output, one line each.

#include <windows.h>

// Messages a test may send to the engine's view window.
inline constexpr UINT testEngineDropFocus = WM_APP + 2;
// wparam: MAKEWPARAM(left, top), lparam: MAKELPARAM(width, height) of the suggested rectangle.
inline constexpr UINT testEngineSendDpiChanged = WM_APP + 3;
// wparam: a number written as "marker <n>".
inline constexpr UINT testEngineMarker = WM_APP + 4;

inline constexpr wchar_t testEngineViewClassName[] = L"ZELBRIN_TEST_ENGINE_VIEW";

void TestEngineLog(const char* format, ...);
