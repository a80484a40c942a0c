#pragma once

// The framework's XML reader runs past the end of text that is not well-formed UTF-8, recurses
// once per level of element nesting, never returns from a processing instruction followed by text
// inside an element, and its number reader overflows on exponents of more than nine digits. A saved
// state comes from outside (a project file), so before it reaches the reader its text must be
// well-formed UTF-8, nest no deeper than this and hold neither of the other two; anything else is
// refused like any other unusable state. Our own states nest two levels deep.
inline constexpr int maximumStateNesting = 256;

// Reads the framing as the framework does (the text is min(size - 8, length field) bytes from
// offset 8) and checks that text. Blobs the framing itself refuses pass here and are refused there.
bool isStateTextSafeToParse (const void* data, int sizeInBytes);
