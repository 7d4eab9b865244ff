// The masked text input: what is typed stays readable to the game, while the
// screen shows only the mask, for typed keys and input-method text alike.
#include <gtest/gtest.h>

#include "engine/input/input_injector.h"
#include "engine/render/renderer.h"
#include "engine/ui/line_edit.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

struct LineEditTest : ui_test::TreeFixture {
    eng::InputInjector input{tree};
    eng::LineEdit* edit = nullptr;

    LineEditTest() {
        edit = add(new eng::LineEdit());
        edit->set_rect({20, 20, 400, 50});
        edit->set_secret(true);
        input.click({100, 45});
        frame();
    }
    eng::Image shot() {
        frame();
        return eng::render_to_image(tree, {440, 90});
    }
};

}  // namespace

TEST_F(LineEditTest, SecretFieldsShowOnlyTheMask) {
    ASSERT_TRUE(edit->has_focus());
    input.type_text("abcd");
    const eng::Image typed = shot();
    EXPECT_EQ(edit->get_text(), "abcd");
    // Another text of the same length looks exactly the same.
    edit->set_text("wxyz");
    edit->set_caret_column(4);
    EXPECT_TRUE(shot().same_pixels(typed));

    // So does a composition in progress: two composed characters look like
    // any two others, and like the committed text they become.
    edit->set_text("ab");
    edit->set_caret_column(2);
    input.ime_preedit("cd");
    const eng::Image composing = shot();
    input.ime_preedit("yz");
    EXPECT_TRUE(shot().same_pixels(composing));
    input.ime_commit("yz");
    frame();
    EXPECT_EQ(edit->get_text(), "abyz");

    // Shown in the clear once it is no longer secret.
    edit->set_secret(false);
    EXPECT_FALSE(shot().same_pixels(typed));
}
