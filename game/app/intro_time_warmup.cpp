/*
 * Cuts start-up work into pieces that fit beside the running intro. start() queues the lookups on
 * the task pool, while step() does one small piece of text work on the calling thread. step()
 * finishes symbols, captions, greeting and font sizes in that order, and its counters keep the
 * place between calls.
 */
#include "game/app/intro_time_warmup.h"

#include "engine/render/text.h"
#include "engine/thread/task_pool.h"
#include "engine/ui/button.h"
#include "game/account/country_table.h"
#include "game/hub/icon_images.h"
#include "game/hub/packaged_puzzle_pictures.h"
#include "game/hub/status_line_look.h"
#include "game/lessons/lesson_tables.h"

namespace game::app {

void IntroTimeWarmup::start() {
    if (started_) return;
    started_ = true;
    // The tables and the puzzle pictures are looked up once for the whole
    // program; a caller that comes while a worker still reads them waits, or
    // reads a lesson table itself.
    eng::task_pool().submit([] { account::CountryTable::shared(); });
    eng::task_pool().submit([] { hub::packaged_puzzle_pictures(hub::kPackagedPuzzlePictureCount); });
    eng::task_pool().submit([] { lessons::read_all_lesson_tables(); });
    hub::prepare_icon_images();
}

bool IntroTimeWarmup::step() {
    if (next_symbol_ < kSymbolTexts) {
        const SymbolText& symbol = kHubSymbols[next_symbol_++];
        eng::text::prepare_font_size(symbol.font_size, symbol.characters);
    } else if (next_caption_ < kButtonCaptions) {
        const SymbolText& caption = kHubButtonCaptions[next_caption_++];
        eng::Button button(caption.characters);
        button.add_theme_font_size_override("font_size", caption.font_size);
        button.get_minimum_size();
    } else if (!greeting_painted_) {
        greeting_painted_ = true;
        eng::text::TextPaint look;
        look.color = hub::kStatusGold;
        look.outline_size = hub::kStatusOutlineSize;
        look.outline_color = hub::kStatusOutline;
        eng::text::prepare_text_look(kGreetingEmoji, hub::kStatusFontSize, look);
    } else {
        // The ranges hold 41, 37 and 32 sizes, 110 in all, so at three a call this stage takes 37
        // calls and the last one loads two.
        for (int i = 0; i < kFontSizesPerFrame && next_range_ < kSizeRangeCount; ++i) {
            const SizeRange& range = kSizeRanges[next_range_];
            eng::text::prepare_font_size(next_size_, "Ag", range.bold);
            // The range index moves on only after the range's largest size is loaded. The second
            // test keeps the next start size from being read past the last range.
            if (++next_size_ > range.largest && ++next_range_ < kSizeRangeCount) {
                next_size_ = kSizeRanges[next_range_].smallest;
            }
        }
    }
    return !done();
}

}  // namespace game::app
