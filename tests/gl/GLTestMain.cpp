// GL tests share one Allegro installation; each test makes its own display.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!al_install_system(ALLEGRO_VERSION_INT, nullptr) || !al_init_image_addon())
    {
        std::fprintf(stderr, "Allegro could not start; GL tests need a display (run under xvfb-run).\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
