"""Packs pictures into one page: shelf packing in design pixels (factor 1), the same layout doubled
for the large pictures, so both sizes of a sheet name the same frames at proportional places.
Page widths are powers of two; heights are rounded up to a multiple of 16 pixels only."""

PADDING = 2
MAX_SIDE = 4096


def _next_power_of_two(n):
    p = 1
    while p < n:
        p *= 2
    return p


def _shelves(sizes, order, width):
    places = {}
    x = y = PADDING
    shelf_height = 0
    for name in order:
        w, h = sizes[name]
        if x + w + PADDING > width:
            x = PADDING
            y += shelf_height + PADDING
            shelf_height = 0
        places[name] = (x, y)
        x += w + PADDING
        shelf_height = max(shelf_height, h)
    return -(-(y + shelf_height + PADDING) // 16) * 16, places


def pack(sizes, max_width=2048):
    """sizes: name -> (w, h) in factor-1 pixels. Returns (page_w, page_h, name -> (x, y)), trying
    every power-of-two width and keeping the page with the shortest longest side (then the smallest)."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    widest = max((sizes[n][0] for n in order), default=1) + 2 * PADDING
    best = None
    width = _next_power_of_two(max(widest, 32))
    while width <= max_width:
        height, places = _shelves(sizes, order, width)
        if height <= MAX_SIDE:
            rank = (max(width, height), width * height)
            if best is None or rank < best[0]:
                best = (rank, width, height, places)
        width *= 2
    if best is None:
        raise ValueError("pictures do not fit on one page")
    return best[1], best[2], best[3]
