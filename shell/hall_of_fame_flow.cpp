#include "shell/hall_of_fame_flow.h"

namespace vorpel {

void enter_hall_of_fame(Game&) {}

}  // namespace vorpel
