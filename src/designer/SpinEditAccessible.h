#pragma once

// What a screen reader gets of a SpinEdit: a spin box (the box's text field,
// which takes the focus) named by its caption, with its whole-number value,
// its text and the steps up and down; the two arrow buttons beside it are
// not read, as a spin box's own arrows are not.
namespace SpinEditAccessible {

// Makes Qt ask here for the accessible objects of spin boxes; once is
// enough, more do nothing.
void install();

} // namespace SpinEditAccessible
