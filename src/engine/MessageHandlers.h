#pragma once
// How many message handlers components have been given so far, in any
// world. While the count stays the same no component has come to hear a
// message it did not hear before, so whoever keeps who hears what may keep
// it until then.
namespace engine {

unsigned long HandlersAdded();

}  // namespace engine
