#pragma once

#include <functional>

// Input that reaches a page before it has drawn itself is lost; give it again until it lands.
bool repeatUntil(const std::function<void()> &input, const std::function<bool()> &landed);
