#pragma once

class ModelInfomation;

// The picture catalogue the application root keeps beside itself: the names of every racket
// picture and icon, in the racket table's order, and of the player, grade and league icons.
namespace PictureCatalogue {

// Makes the catalogue's object (kept across loads; a second one gives way to the first).
ModelInfomation* Create();

}  // namespace PictureCatalogue
