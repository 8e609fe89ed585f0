#pragma once
// The drag data of an element picture: a type of our own, so that the sockets take drops
// from the storage case and refuse whatever other programs drag over them.

inline constexpr char ElementMimeType[] = "application/x-ostrel-element";
