#include "game/app/intro_time_warmup.h"

#include "engine/render/text.h"
#include "engine/thread/task_pool.h"
#include "game/account/country_table.h"
#include "game/hub/icon_images.h"
#include "game/hub/status_line_look.h"

namespace game::app {

void IntroTimeWarmup::start() {
    if (started_) return;
    started_ = true;
    // The table is read once for the whole program; a caller that comes
    // while the worker still reads it waits for that read.
    eng::task_pool().submit([] { account::CountryTable::shared(); });
    hub::prepare_icon_images();
}

bool IntroTimeWarmup::step() {
    if (next_font_size_ <= kLargestFontSize) {
        for (int i = 0; i < kFontSizesPerFrame && next_font_size_ <= kLargestFontSize; ++i)
            eng::text::prepare_font_size(next_font_size_++);
    } else if (next_symbol_ < kSymbolTexts) {
        const SymbolText& symbol = kHubSymbols[next_symbol_++];
        eng::text::prepare_font_size(symbol.font_size, symbol.characters);
    } else if (!greeting_painted_) {
        greeting_painted_ = true;
        eng::text::TextPaint look;
        look.color = hub::kStatusGold;
        look.outline_size = hub::kStatusOutlineSize;
        look.outline_color = hub::kStatusOutline;
        eng::text::prepare_text_look(kGreetingEmoji, hub::kStatusFontSize, look);
    }
    return !done();
}

}  // namespace game::app
