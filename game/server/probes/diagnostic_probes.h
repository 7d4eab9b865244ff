// Developer probes are part of debug builds only: release builds carry
// neither the probes nor their fixed test user.
#pragma once

#ifndef NDEBUG
#define QBK_DIAGNOSTIC_PROBES 1
#endif
