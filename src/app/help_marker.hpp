// The small grey "(?)" that shows a tooltip on hover, placed on the line of the widget before it.
#pragma once

void HelpMarker(const char* text);
