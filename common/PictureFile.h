#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The largest picture taken, in pixels a side. A tile is 30: a larger picture is drawn whole in
// every cell of every frame, and six of 64 a side already cost the game a quarter of its frames
// under a software renderer, six of 1024 all but four a second.
constexpr int MaxPictureSide = 32;
// The largest picture file read; a 32 x 32 BMP at 32 bits per pixel takes under 5 KiB.
constexpr std::size_t MaxPictureFileBytes = 16 * 1024;

// Reads a regular file of at most MaxPictureFileBytes into Bytes, never waiting on a FIFO nor
// reading a device. Returns false with the reason otherwise.
bool ReadPictureFile(const char* Path, std::vector<unsigned char>& Bytes, std::string& Reason);

// True when Bytes begin with a BMP header, the only kind of picture taken, that declares from 1
// to MaxPictureSide pixels a side; otherwise false with the reason. SFML decodes only what
// passes, so no header can make it allocate more than a small picture needs.
bool CheckPictureHeader(const std::vector<unsigned char>& Bytes, std::string& Reason);
