"""Writes the program's icon: 32-bit images of 256, 48, 32 and 16 pixels in one .ico file."""

import struct
import sys

SIZES = (256, 48, 32, 16)
BACKGROUND = (0xA0, 0x60, 0x20, 0xFF)  # blue, as BGRA
LETTER = (0xFF, 0xFF, 0xFF, 0xFF)


def pixel(x, y, size):
    # A white "Z" on a blue square, drawn in a 16-unit grid.
    u, v = x * 16 // size, y * 16 // size
    top, bottom = 3 <= v <= 4, 11 <= v <= 12
    diagonal = 4 < v < 11 and abs((15 - v) - u - 1) <= 1
    inside = 3 <= u <= 12
    return LETTER if inside and (top or bottom or diagonal) else BACKGROUND


def image(size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in reversed(range(size)):
        rows.append(b"".join(bytes(pixel(x, y, size)) for x in range(size)))
    mask_row = ((size + 31) // 32) * 4
    return header + b"".join(rows) + bytes(mask_row * size)


def main(path):
    images = [image(size) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(SIZES))
    offset = 6 + 16 * len(SIZES)
    for size, data in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as file:
        file.write(out + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1])
