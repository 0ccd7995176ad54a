/home/u/covers/Star_Wars_full.jpg
/home/u/covers/Alien.jpg

