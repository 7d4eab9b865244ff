// Registers the review's node class by its name and packaged path.
#pragma once

namespace game::review {

void register_review_classes();

}  // namespace game::review
