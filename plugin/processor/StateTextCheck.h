#pragma once

// The framework's XML reader runs past the end of text that is not well-formed UTF-8, recurses
// once per level of element nesting, never returns from a processing instruction followed by text
// inside an element, and expands the entities that a document type declares, so their text
// reaches it as markup that no check has seen. A saved state comes from outside (a project file),
// so before it reaches the reader its text must be well-formed UTF-8, nest no deeper than this,
// hold no processing instruction inside an element and no markup inside a tag, declare no
// internal document type subset and refer to no entity but the predefined ones and characters.
// Anything else is refused like any other unusable state. Our own states nest two levels deep and
// use none of that markup.
inline constexpr int maximumStateNesting = 256;

// Reads the framing as the framework does (the text is min(size - 8, length field) bytes from
// offset 8) and checks that text. Blobs the framing itself refuses pass here and are refused there.
bool isStateTextSafeToParse (const void* data, int sizeInBytes);

// The framework decodes an attribute named "base64:..." into a block of the size written before
// its dot, whatever the data after the dot holds. False when that size is more than the data can
// fill: a state of a hundred bytes could otherwise claim gigabytes, and every save would write
// them out again.
bool isBinaryTextSafeToRead (const char* utf8Text);
