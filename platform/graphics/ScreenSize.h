#pragma once

// The graphics screen in pixels, whatever shows it.
inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 480;
