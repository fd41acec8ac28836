#pragma once
// Draws the notice board (core/ScreenNotices.h) over everything else of the
// frame: one strip per line along the bottom of the canvas, errors in red,
// reload notices in green, each fading out in its last second.
class NoticeBoard;
class Font;

void RenderNoticeOverlay(const NoticeBoard &board, Font *font);
