"""Packs pictures into one page: shelf packing in design pixels (factor 1), the same layout doubled
for the large pictures, so both sizes of a sheet name the same frames at proportional places."""

PADDING = 2


def _next_power_of_two(n):
    p = 1
    while p < n:
        p *= 2
    return p


def pack(sizes, max_width=2048):
    """sizes: name -> (w, h) in factor-1 pixels. Returns (page_w, page_h, name -> (x, y))."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    widest = max((sizes[n][0] for n in order), default=1) + 2 * PADDING
    width = min(max_width, _next_power_of_two(max(widest, 64)))
    # Use a narrower page when the pictures are few, keeping the page roughly square.
    area = sum((w + PADDING) * (h + PADDING) for w, h in sizes.values())
    while width > 64 and width // 2 >= widest and (width // 2) ** 2 >= area * 1.3:
        width //= 2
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
    height = _next_power_of_two(y + shelf_height + PADDING)
    if height > 4096 or width > max_width:
        raise ValueError("pictures do not fit on one page")
    return width, height, places
