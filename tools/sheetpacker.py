"""Packs pictures into one page, in design pixels (factor 1); the same layout doubled serves the
large pictures, so both sizes of a sheet name the same frames at proportional places.
Page widths are powers of two; heights are rounded up to a multiple of 16 pixels only.

Each width is packed by shelves and by free rectangles (each picture at the lowest, then leftmost
place it fits, holes beside taller pictures included) in a few orders; the smallest page wins."""

PADDING = 2
MAX_SIDE = 4096

ORDERS = (
    lambda size: (-size[1], -size[0]),           # tallest first
    lambda size: (-size[0], -size[1]),           # widest first
    lambda size: (-size[0] * size[1], -size[1]),  # largest first
    lambda size: (-max(size), -min(size)),       # longest side first
)


def _next_power_of_two(n):
    p = 1
    while p < n:
        p *= 2
    return p


def _page_height(bottom):
    return -(-(bottom + PADDING) // 16) * 16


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
    return _page_height(y + shelf_height), places


def _overlaps(a, x, y, w, h):
    ax, ay, aw, ah = a
    return x < ax + aw and ax < x + w and y < ay + ah and ay < y + h


def _contains(outer, inner):
    return (outer[0] <= inner[0] and outer[1] <= inner[1] and
            outer[0] + outer[2] >= inner[0] + inner[2] and outer[1] + outer[3] >= inner[1] + inner[3])


def _free_rectangles(sizes, order, width):
    """Each picture takes its padding on the right and below; the page keeps it on the left and top."""
    free = [(PADDING, PADDING, width - PADDING, 1 << 30)]
    places = {}
    bottom = 0
    for name in order:
        w, h = sizes[name][0] + PADDING, sizes[name][1] + PADDING
        fits = [(fy + h, fx, fy) for fx, fy, fw, fh in free if w <= fw and h <= fh]
        if not fits:
            return None
        _, x, y = min(fits)
        places[name] = (x, y)
        bottom = max(bottom, y + h - PADDING)
        pieces = set()
        for rect in free:
            if not _overlaps(rect, x, y, w, h):
                pieces.add(rect)
                continue
            fx, fy, fw, fh = rect
            if x > fx:
                pieces.add((fx, fy, x - fx, fh))
            if x + w < fx + fw:
                pieces.add((x + w, fy, fx + fw - x - w, fh))
            if y > fy:
                pieces.add((fx, fy, fw, y - fy))
            if y + h < fy + fh:
                pieces.add((fx, y + h, fw, fy + fh - y - h))
        free = sorted(r for r in pieces if not any(o != r and _contains(o, r) for o in pieces))
    return _page_height(bottom), places


def _check(sizes, width, height, places):
    """Every picture inside the page and clear of every other by the padding."""
    boxes = [(places[n][0], places[n][1], sizes[n][0] + PADDING, sizes[n][1] + PADDING) for n in sorted(places)]
    for i, (x, y, w, h) in enumerate(boxes):
        if x < PADDING or y < PADDING or x + w > width or y + h > height:
            raise ValueError("a picture leaves the page")
        if any(_overlaps(other, x, y, w, h) for other in boxes[:i]):
            raise ValueError("two pictures overlap")


def pack(sizes, max_width=2048):
    """sizes: name -> (w, h) in factor-1 pixels. Returns (page_w, page_h, name -> (x, y)), trying
    every power-of-two width and keeping the page with the shortest longest side (then the smallest)."""
    orders = [sorted(sizes, key=lambda n, key=key: (key(sizes[n]), n)) for key in ORDERS]
    widest = max((w for w, _ in sizes.values()), default=1) + 2 * PADDING
    best = None
    width = _next_power_of_two(max(widest, 32))
    while width <= max_width:
        packings = [_shelves(sizes, orders[0], width)]
        packings += [p for p in (_free_rectangles(sizes, order, width) for order in orders) if p]
        for height, places in packings:
            rank = (max(width, height), width * height)
            if height <= MAX_SIDE and (best is None or rank < best[0]):
                best = (rank, width, height, places)
        width *= 2
    if best is None:
        raise ValueError("pictures do not fit on one page")
    _check(sizes, best[1], best[2], best[3])
    return best[1], best[2], best[3]
