#pragma once
#include <QPixmap>

// Novarel's logo: picture 1 stands still, pictures 2 to 7 are the frames of
// its animation while packages are fetched.
namespace novarel {

inline constexpr int logo_pictures = 7;

// Picture `number` (1 to 7) at `size` pixels square.
QPixmap logo_picture(int number, int size = 96);

}  // namespace novarel
