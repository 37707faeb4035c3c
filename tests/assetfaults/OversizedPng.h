#pragma once

#include <string>

/// A real PNG file of `width` x `height` RGBA pixels, every one transparent black: IHDR, the
/// deflated rows in IDAT chunks, IEND. Zero rows compress about a thousand to one, so even
/// 60000 x 60000 (14.4 GB of rows) is a file of some megabytes, made in a moment. With
/// `cutOff`, only the first of its IDAT chunks is kept, as in a file whose copy broke off.
std::string oversizedPng(int width, int height, bool cutOff);
