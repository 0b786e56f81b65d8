#pragma once

// Until the appearance records land: the colour themes, in their order.
enum class AppThemeName { graphite, navy, night };
