/*
 * Defines the one state record that the other sources share.
 */
#include "core/monitor_state.h"

MONITORSTATE MonitorState;
