#!/usr/bin/env python3
"""Draws the toolbar strips, tree images, the 9 x 9 picture and the splitter cursors.

Run from anywhere; writes into the folder of this script:
  toolbar_main.bmp (701), quick_code.bmp (702), user_code.bmp (703), picture9.bmp (704),
  tree_images.bmp (800), split_columns.cur (898), split_rows.cur (899).
Light grey (0xC0C0C0) is the toolbar background: the program maps it to the button face.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# name -> (r, g, b)
PALETTE = {
    '.': (0xC0, 0xC0, 0xC0),  # background, mapped to the button face
    'k': (0, 0, 0),
    'w': (255, 255, 255),
    'g': (0x80, 0x80, 0x80),
    'G': (0x60, 0x60, 0x60),
    'r': (0xE0, 0, 0),
    'R': (0x80, 0, 0),
    'b': (0, 0, 0x80),
    'B': (0x20, 0x60, 0xE0),
    'c': (0, 0x80, 0x80),
    'C': (0x40, 0xC0, 0xE0),
    'y': (0xFF, 0xE0, 0x40),
    'Y': (0xB0, 0x90, 0),
    'l': (0x20, 0xB0, 0x20),
    'L': (0, 0x70, 0),
    'o': (0xFF, 0x90, 0),
    'm': (0xC0, 0, 0xC0),
    't': (0xF4, 0xFF, 0xFF),  # tree and list background (0xFFFFF4 as a COLORREF)
}
KEYS = list(PALETTE.keys())

# 3 x 5 glyphs for the little texts on buttons.
FONT = {
    '0': ['###', '#.#', '#.#', '#.#', '###'], '1': ['.#.', '##.', '.#.', '.#.', '###'],
    '2': ['###', '..#', '###', '#..', '###'], '3': ['###', '..#', '.##', '..#', '###'],
    '4': ['#.#', '#.#', '###', '..#', '..#'], '5': ['###', '#..', '###', '..#', '###'],
    '6': ['###', '#..', '###', '#.#', '###'], '7': ['###', '..#', '.#.', '.#.', '.#.'],
    '8': ['###', '#.#', '###', '#.#', '###'], '9': ['###', '#.#', '###', '..#', '###'],
    'A': ['.#.', '#.#', '###', '#.#', '#.#'], 'B': ['##.', '#.#', '##.', '#.#', '##.'],
    'C': ['.##', '#..', '#..', '#..', '.##'], 'D': ['##.', '#.#', '#.#', '#.#', '##.'],
    'E': ['###', '#..', '##.', '#..', '###'], 'F': ['###', '#..', '##.', '#..', '#..'],
    'I': ['###', '.#.', '.#.', '.#.', '###'], 'M': ['#.#', '###', '###', '#.#', '#.#'],
    'N': ['#.#', '###', '###', '###', '#.#'], 'P': ['##.', '#.#', '##.', '#..', '#..'],
    'Q': ['.#.', '#.#', '#.#', '###', '.##'], 'R': ['##.', '#.#', '##.', '#.#', '#.#'],
    'S': ['.##', '#..', '.#.', '..#', '##.'], 'U': ['#.#', '#.#', '#.#', '#.#', '###'],
    'W': ['#.#', '#.#', '###', '###', '#.#'], 'X': ['#.#', '#.#', '.#.', '#.#', '#.#'],
    '?': ['##.', '..#', '.#.', '...', '.#.'], '>': ['#..', '.#.', '..#', '.#.', '#..'],
    '_': ['...', '...', '...', '...', '###'], ':': ['...', '.#.', '...', '.#.', '...'],
    '\\': ['#..', '#..', '.#.', '..#', '..#'], 'a': ['...', '##.', '.##', '#.#', '.##'],
    'b': ['#..', '#..', '##.', '#.#', '##.'], 'c': ['...', '.##', '#..', '#..', '.##'],
}


class Canvas:
    def __init__(self, width, height, back='.'):
        self.w, self.h = width, height
        self.px = [[back] * width for _ in range(height)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):  # filled, inclusive
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def text(self, x, y, s, c):
        for ch in s:
            for row, bits in enumerate(FONT[ch]):
                for col, bit in enumerate(bits):
                    if bit == '#':
                        self.put(x + col, y + row, c)
            x += 4

    def art(self, x, y, rows):  # ' ' leaves the pixel alone
        for dy, row in enumerate(rows):
            for dx, c in enumerate(row):
                if c != ' ':
                    self.put(x + dx, y + dy, c)

    def blit(self, other, x, y):
        for dy in range(other.h):
            for dx in range(other.w):
                self.put(x + dx, y + dy, other.px[dy][dx])


# Shapes shared by several pictures.
def page(cv, x0, y0, x1, y1, lines=True):
    cv.rect(x0, y0, x1, y1, 'w')
    cv.frame(x0, y0, x1, y1, 'k')
    for i in range(3):  # folded corner
        cv.put(x1 - i, y0 + 2 - i, 'g')
    cv.line(x1 - 3, y0, x1 - 3, y0 + 3, 'k')
    cv.line(x1 - 3, y0 + 3, x1, y0 + 3, 'k')
    cv.rect(x1 - 2, y0, x1, y0 + 2, '.')
    cv.line(x1 - 3, y0, x1, y0 + 3, 'k')
    if lines:
        for y in range(y0 + 5, y1 - 1, 2):
            cv.line(x0 + 2, y, x1 - 2, y, 'g')


def disk(cv, x, y, size=13, body='b'):
    s = size - 1
    cv.rect(x, y, x + s, y + s, body)
    cv.frame(x, y, x + s, y + s, 'k')
    cv.rect(x + 3, y + 1, x + s - 3, y + 5, 'w')  # label
    cv.rect(x + s - 5, y + 2, x + s - 4, y + 4, body)
    cv.rect(x + 3, y + s - 4, x + s - 3, y + s - 1, 'g')  # shutter
    cv.rect(x + 4, y + s - 3, x + 5, y + s - 2, 'k')


def folder(cv, x, y, open_=True, body='y', edge='Y'):
    cv.rect(x, y + 2, x + 12, y + 12, body)
    cv.frame(x, y + 2, x + 12, y + 12, edge)
    cv.rect(x + 1, y, x + 5, y + 2, body)
    cv.frame(x + 1, y, x + 5, y + 2, edge)
    if open_:
        for i in range(6):
            cv.line(x + 3 + i // 2, y + 6 + i, x + 14 - i // 3, y + 6 + i, 'o' if i else 'Y')
        cv.line(x + 3, y + 6, x + 15, y + 6, 'Y')
        cv.line(x + 15, y + 6, x + 12, y + 12, 'Y')


def magnifier(cv, x, y):
    cv.art(x, y, [
        ' kkkk  ',
        'kCwCCk ',
        'kwCCCk ',
        'kCCCCk ',
        'kCCCCk ',
        ' kkkk  ',
    ])
    cv.line(x + 5, y + 5, x + 8, y + 8, 'G')
    cv.line(x + 6, y + 5, x + 9, y + 8, 'k')


def arrow(cv, x, y, direction, c='l'):
    shapes = {
        'down': ['kkkkk', 'kcccK', ' kck ', '  k  '],
        'up': ['  k  ', ' kck ', 'kcccK', 'kkkkk'],
        'right': ['kk  ', 'kck ', 'kcck', 'kck ', 'kk  '],
        'left': ['  kk', ' kck', 'kcck', ' kck', '  kk'],
    }
    rows = [r.replace('c', c).replace('K', 'k') for r in shapes[direction]]
    cv.art(x, y, rows)


def window(cv, x0, y0, x1, y1, title='b', body='w'):
    cv.rect(x0, y0, x1, y1, body)
    cv.frame(x0, y0, x1, y1, 'k')
    cv.rect(x0 + 1, y0 + 1, x1 - 1, y0 + 2, title)


def code_bar(cv, letter, on):
    edge = 'k' if on else 'g'
    cv.rect(3, 1, 9, 14, 'B' if on else '.')
    cv.frame(3, 1, 9, 14, edge)
    for y in (4, 7, 10):
        cv.rect(5, y, 7, y + 1, 'y' if on else 'g')
    cv.text(11, 5, letter, 'r' if on else 'g')


def syntax_lines(cv, on):
    colours = ['b', 'r', 'L', 'm', 'b'] if on else ['g'] * 5
    widths = [(2, 9), (4, 13), (4, 11), (2, 12), (4, 8)]
    for i, (a, b) in enumerate(widths):
        cv.line(a, 2 + i * 3, b, 2 + i * 3, colours[i])
        cv.line(a, 3 + i * 3, b, 3 + i * 3, colours[i])


# The main toolbar, one 16 x 16 cell per image index.
def main_images():
    cells = []

    def cell(fn):
        cv = Canvas(16, 16)
        fn(cv)
        cells.append(cv)

    cell(lambda cv: page(cv, 2, 0, 13, 15))                              # 0 new
    cell(lambda cv: folder(cv, 0, 2))                                    # 1 open
    cell(lambda cv: disk(cv, 1, 1, 14))                                  # 2 save

    def save_all(cv):
        disk(cv, 0, 0, 11)
        disk(cv, 5, 5, 11)
    cell(save_all)                                                       # 3 save all

    def cut(cv):
        cv.line(5, 0, 9, 8, 'G')
        cv.line(10, 0, 6, 8, 'G')
        cv.line(6, 0, 9, 7, 'k')
        cv.line(9, 0, 6, 7, 'k')
        for cx in (4, 11):
            cv.art(cx - 3, 8, [' RRR ', 'R   R', 'R   R', 'R   R', ' RRR '])
    cell(cut)                                                            # 4 cut

    def copy(cv):
        page(cv, 0, 0, 9, 11)
        page(cv, 5, 4, 14, 15)
    cell(copy)                                                           # 5 copy

    def paste(cv):
        cv.rect(1, 2, 11, 15, 'Y')
        cv.frame(1, 2, 11, 15, 'k')
        cv.rect(4, 0, 8, 3, 'g')
        cv.frame(4, 0, 8, 3, 'k')
        page(cv, 6, 6, 15, 15)
    cell(paste)                                                          # 6 paste

    def delete(cv):
        for i in range(-1, 2):
            cv.line(3 + i, 3, 12 + i, 12, 'r')
            cv.line(12 + i, 3, 3 + i, 12, 'r')
    cell(delete)                                                         # 7 delete

    def undo(cv, mirror=False):
        art = [
            '     kkkk       ',
            '   kkBBBBkk     ',
            '  kBBkkkkBBk    ',
            ' kBk      kBk   ',
            'k k        kBk  ',
            '            kBk ',
            '            kBk ',
            '            kBk ',
            '  k        kBk  ',
        ]
        head = ['kk   ', 'kBk  ', 'kBBk ', 'kBBBk', 'kkkkk']
        if mirror:
            art = [r[::-1] for r in art]
            head = [r[::-1] for r in head]
        cv.art(0, 3, art)
        cv.art(11 if mirror else 0, 1, head)
    cell(lambda cv: undo(cv))                                            # 8 undo
    cell(lambda cv: undo(cv, True))                                      # 9 redo
    cell(lambda cv: magnifier(cv, 2, 2))                                 # 10 find

    def find_next(cv):
        magnifier(cv, 0, 0)
        arrow(cv, 10, 10, 'down')
    cell(find_next)                                                      # 11 find next

    def find_prev(cv):
        magnifier(cv, 0, 5)
        arrow(cv, 10, 1, 'up')
    cell(find_prev)                                                      # 12 find previous

    def replace(cv):
        cv.text(0, 1, 'A', 'b')
        cv.line(5, 4, 9, 4, 'k')
        cv.art(8, 2, ['k ', 'kk', 'k '])
        cv.text(11, 1, 'B', 'r')
        magnifier(cv, 4, 8)
    cell(replace)                                                        # 13 replace

    def type_ahead(cv):
        cv.text(0, 5, 'ab', 'b')
        cv.line(9, 3, 9, 12, 'k')
        cv.text(11, 5, 'c', 'g')
    cell(type_ahead)                                                     # 14 type ahead
    cell(lambda cv: code_bar(cv, 'Q', False))                            # 15 quick code hidden
    cell(lambda cv: code_bar(cv, 'U', False))                            # 16 user code hidden

    def work_hidden(cv):
        cv.frame(1, 2, 14, 13, 'g')
        cv.line(2, 4, 13, 4, 'g')
    cell(work_hidden)                                                    # 17 work area hidden

    def instances(cv):
        window(cv, 0, 0, 10, 9)
        window(cv, 5, 6, 15, 15)
    cell(instances)                                                      # 18 multiple instance

    def run(cv):
        for i in range(6):
            cv.line(4, 2 + i, 4 + 2 * i, 2 + i, 'l')
            cv.line(4, 13 - i, 4 + 2 * i, 13 - i, 'l')
        cv.line(4, 2, 4, 13, 'k')
        cv.line(4, 2, 14, 7, 'k')
        cv.line(4, 13, 14, 8, 'k')
    cell(run)                                                            # 19 run application

    def console(cv):
        cv.rect(0, 1, 15, 14, 'k')
        cv.rect(1, 2, 14, 3, 'g')
        cv.text(2, 6, 'C:', 'w')
        cv.text(9, 6, '>', 'w')
        cv.line(2, 12, 5, 12, 'w')
    cell(console)                                                        # 20 DOS console
    cell(lambda cv: syntax_lines(cv, True))                              # 21 syntax on

    def exit_(cv):
        cv.rect(2, 0, 10, 15, 'R')
        cv.frame(2, 0, 10, 15, 'k')
        cv.rect(4, 2, 8, 13, 'o')
        cv.put(7, 8, 'k')
        arrow(cv, 11, 5, 'right', 'r')
    cell(exit_)                                                          # 22 exit

    def help_(cv):
        cv.rect(3, 1, 12, 14, 'y')
        cv.frame(3, 1, 12, 14, 'k')
        cv.text(6, 5, '?', 'b')
    cell(help_)                                                          # 23 spare: help
    cell(lambda cv: code_bar(cv, 'Q', True))                             # 24 quick code shown
    cell(lambda cv: code_bar(cv, 'U', True))                             # 25 user code shown

    def work_shown(cv):
        window(cv, 1, 2, 14, 13)
        for y in (6, 8, 10):
            cv.line(3, y, 11, y, 'b')
    cell(work_shown)                                                     # 26 work area shown
    cell(lambda cv: syntax_lines(cv, False))                             # 27 syntax off
    return cells


# The quick-code bar, 20 x 20 cells for commands 7501-7513.
def quick_images():
    cells = []

    def cell(fn):
        cv = Canvas(20, 20)
        fn(cv)
        cells.append(cv)

    def includes(cv):
        page(cv, 3, 1, 16, 18, lines=False)
        cv.text(5, 5, 'IN', 'b')
        cv.text(5, 11, 'C', 'r')
    cell(includes)                                                      # 7501 includes

    def register_class(cv):
        window(cv, 1, 2, 18, 17)
        cv.text(4, 7, 'W', 'b')
        cv.text(9, 7, 'C', 'r')
    cell(register_class)                                                # 7502 register class

    def open_dialog(cv):
        window(cv, 0, 0, 19, 19, title='B', body='.')
        folder(cv, 2, 5)
    cell(open_dialog)                                                   # 7503 open file dialog

    def save_dialog(cv):
        window(cv, 0, 0, 19, 19, title='B', body='.')
        disk(cv, 4, 5, 12)
    cell(save_dialog)                                                   # 7504 save file dialog

    def file_read(cv):
        page(cv, 7, 1, 18, 18)
        cv.rect(1, 8, 8, 10, 'l')
        arrow(cv, 8, 7, 'right')
    cell(file_read)                                                     # 7505 create file read

    def file_write(cv):
        page(cv, 1, 1, 12, 18)
        cv.line(17, 4, 9, 14, 'o')
        cv.line(18, 5, 10, 15, 'Y')
        cv.line(9, 14, 9, 16, 'k')
    cell(file_write)                                                    # 7506 create file write

    def font_dialog(cv):
        cv.art(1, 3, [
            '    bb    ',
            '   bbbb   ',
            '   b  b   ',
            '  bb  bb  ',
            '  b    b  ',
            ' bbbbbbbb ',
            ' b      b ',
            'bb      bb',
            'b        b',
            'b        b',
        ])
        cv.text(13, 8, 'a', 'r')
        cv.line(1, 16, 18, 16, 'k')
    cell(font_dialog)                                                   # 7507 font dialog

    def colour_dialog(cv):
        for i, c in enumerate(['r', 'o', 'y', 'l', 'C', 'B', 'm', 'b', 'k']):
            x, y = 2 + (i % 3) * 6, 2 + (i // 3) * 6
            cv.rect(x, y, x + 4, y + 4, c)
            cv.frame(x, y, x + 4, y + 4, 'k')
    cell(colour_dialog)                                                 # 7508 colour dialog

    def find_replace(cv):
        window(cv, 0, 0, 19, 19, title='B', body='.')
        magnifier(cv, 2, 5)
        cv.text(12, 6, 'A', 'b')
        cv.text(12, 12, 'B', 'r')
    cell(find_replace)                                                  # 7509 find and replace

    def page_setup(cv):
        page(cv, 3, 1, 16, 18, lines=False)
        cv.frame(5, 6, 14, 16, 'B')
        for y in (8, 10, 12, 14):
            cv.line(6, y, 13, y, 'g')
    cell(page_setup)                                                    # 7510 page setup

    def printer(cv):
        cv.rect(5, 1, 14, 7, 'w')
        cv.frame(5, 1, 14, 7, 'k')
        cv.rect(1, 7, 18, 14, 'g')
        cv.frame(1, 7, 18, 14, 'k')
        cv.rect(4, 12, 15, 18, 'w')
        cv.frame(4, 12, 15, 18, 'k')
        cv.put(16, 9, 'l')
        for y in (14, 16):
            cv.line(6, y, 13, y, 'g')
    cell(printer)                                                       # 7511 print

    def source_all(cv):
        page(cv, 2, 1, 17, 18, lines=False)
        cv.text(4, 5, 'SR', 'b')
        cv.text(4, 11, 'C', 'b')
        for y in (12, 14):
            cv.line(8, y, 15, y, 'g')
    cell(source_all)                                                    # 7512 source for all

    def sample(cv):
        window(cv, 0, 1, 19, 18)
        cv.text(3, 7, 'EX', 'r')
        cv.text(11, 7, 'E', 'r')
    cell(sample)                                                        # 7513 sample program
    return cells


# The user-code bar: 40 cells numbered 1-40. Every cell keeps grey top and bottom rows, so the
# grey of the whole strip is connected to the first cell's corners.
def user_images():
    cells = []
    for n in range(1, 41):
        cv = Canvas(16, 16)
        cv.rect(1, 2, 14, 13, 'w')
        cv.frame(1, 2, 14, 13, 'c')
        digits = str(n)
        x = 8 - (len(digits) * 4 - 1) // 2
        cv.text(x, 5, digits, 'b')
        cells.append(cv)
    return cells


# Project tree and file list images, in the order of their image table.
def tree_images():
    cells = []

    def cell(fn):
        cv = Canvas(16, 16, 't')
        fn(cv)
        cells.append(cv)

    def labelled_page(text, c):
        def fn(cv):
            page(cv, 1, 0, 14, 15, lines=False)
            cv.rect(12, 0, 14, 2, 't')
            cv.line(11, 0, 14, 3, 'k')
            cv.text(8 - (len(text) * 4 - 1) // 2, 7, text, c)
        return fn

    cell(lambda cv: folder(cv, 1, 2, open_=False))                      # 0 project
    cell(lambda cv: folder(cv, 0, 2, open_=True))                       # 1 project, selected
    cell(labelled_page('AS', 'b'))                                      # 2 .as*
    cell(labelled_page('DE', 'L'))                                      # 3 .de*
    cell(labelled_page('', 'k'))                                        # 4 any other file

    def other(cv):
        labelled_page('', 'k')(cv)
        for y in (5, 7, 9, 11):
            cv.line(3, y, 12, y, 'g')
    cells.pop()
    cell(other)                                                         # 4 any other file
    cell(labelled_page('RC', 'r'))                                      # 5 .rc
    cell(labelled_page('IN', 'm'))                                      # 6 .in*

    def pointer(cv):
        labelled_page('', 'k')(cv)
        cv.line(4, 11, 10, 5, 'b')
        cv.art(8, 4, ['bbb', ' bb', '  b'])
    cell(pointer)                                                       # 7 pointer file
    return cells


def picture9():
    cv = Canvas(9, 9)
    cv.frame(0, 0, 8, 8, 'g')
    cv.rect(1, 1, 7, 7, 'w')
    cv.line(2, 4, 6, 4, 'b')
    cv.line(4, 2, 4, 6, 'b')
    return cv


def strip(cells):
    out = Canvas(sum(c.w for c in cells), cells[0].h)
    x = 0
    for c in cells:
        out.blit(c, x, 0)
        x += c.w
    return out


def write_bmp(path, cv):
    row_bytes = (cv.w + 3) & ~3
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in (PALETTE[k] for k in KEYS))
    palette += b'\0' * (4 * 256 - len(palette))
    pixels = bytearray()
    for y in range(cv.h - 1, -1, -1):
        row = bytes(KEYS.index(c) for c in cv.px[y])
        pixels += row + b'\0' * (row_bytes - cv.w)
    header = struct.pack('<IiiHHIIiiII', 40, cv.w, cv.h, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    offset = 14 + len(header) + len(palette)
    with open(path, 'wb') as f:
        f.write(struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset))
        f.write(header + palette + pixels)


# 32 x 32 monochrome cursor: '#' black, 'o' white, anything else transparent.
def write_cursor(path, rows, hotspot):
    size = 32
    grid = [r.ljust(size) for r in rows] + [' ' * size] * (size - len(rows))
    xor_bits, and_bits = bytearray(), bytearray()
    for y in range(size - 1, -1, -1):
        for byte in range(size // 8):
            xb = ab = 0
            for bit in range(8):
                c = grid[y][byte * 8 + bit]
                xb = (xb << 1) | (1 if c == 'o' else 0)
                ab = (ab << 1) | (0 if c in '#o' else 1)
            xor_bits.append(xb)
            and_bits.append(ab)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, len(xor_bits) + len(and_bits), 0, 0, 2, 0)
    colours = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + colours + bytes(xor_bits) + bytes(and_bits)
    with open(path, 'wb') as f:
        f.write(struct.pack('<HHH', 0, 2, 1))
        f.write(struct.pack('<BBBBHHII', size, size, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16))
        f.write(image)


ROWS_CURSOR = [  # the horizontal bar moves up and down
    '', '', '', '', '', '', '',
    '               #',
    '              #o#',
    '             #ooo#',
    '            #ooooo#',
    '           #ooooooo#',
    '             #ooo#',
    '             #ooo#',
    '     ####################',
    '     #oooooooooooooooooo#',
    '     #oooooooooooooooooo#',
    '     ####################',
    '             #ooo#',
    '             #ooo#',
    '           #ooooooo#',
    '            #ooooo#',
    '             #ooo#',
    '              #o#',
    '               #',
]
COLUMNS_CURSOR = [  # the vertical bar moves left and right
    '', '', '', '', '', '', '',
    '              ####',
    '              #oo#',
    '              #oo#',
    '              #oo#',
    '              #oo#',
    '      #       #oo#       #',
    '     ##       #oo#       ##',
    '    #o#########oo#########o#',
    '   #ooooooooooooooooooooooo#',
    '    #o#########oo#########o#',
    '     ##       #oo#       ##',
    '      #       #oo#       #',
    '              #oo#',
    '              #oo#',
    '              #oo#',
    '              #oo#',
    '              ####',
]


def main():
    write_bmp(os.path.join(HERE, 'toolbar_main.bmp'), strip(main_images()))
    write_bmp(os.path.join(HERE, 'quick_code.bmp'), strip(quick_images()))
    write_bmp(os.path.join(HERE, 'user_code.bmp'), strip(user_images()))
    write_bmp(os.path.join(HERE, 'tree_images.bmp'), strip(tree_images()))
    write_bmp(os.path.join(HERE, 'picture9.bmp'), picture9())
    write_cursor(os.path.join(HERE, 'split_rows.cur'), ROWS_CURSOR, (16, 15))
    write_cursor(os.path.join(HERE, 'split_columns.cur'), COLUMNS_CURSOR, (15, 15))


if __name__ == '__main__':
    main()
