#pragma once

// What a screen reader gets of the card page: the page's children in mask
// order, its labels as labels reading their captions, its image fields as
// pictures that can be pressed. Lines, rectangles and decorative pictures
// say nothing.
namespace MaskAccessible {

// Makes Qt ask here for the page's and its image fields' accessible
// objects; once is enough, more do nothing.
void install();

} // namespace MaskAccessible
