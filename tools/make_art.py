#!/usr/bin/env python3
"""Draws the game's pictures into assets/pictures/ as PNG files.

Every picture is drawn in one flat style: rounded shapes, no outlines thicker than the shapes
themselves, colours only from the game's palette. Shapes are drawn at four times the final size
and scaled down, which gives smooth edges without any anti-aliasing support in the drawing calls.

Run from anywhere: python3 tools/make_art.py  (needs Pillow: Debian's python3-pil).
The PNGs are kept in the repository, so building the game never needs Python.
"""

import math
import os
import sys

from PIL import Image, ImageDraw

NIGHT = (0x1B, 0x2A, 0x41)
ROAD = (0x32, 0x4A, 0x5F)
SUN = (0xF4, 0xB9, 0x42)
PAPER = (0xF7, 0xF3, 0xE9)
RED = (0xD1, 0x49, 0x5B)
GREEN = (0x66, 0xA1, 0x82)
SKY = (0x00, 0x79, 0x8C)
MUTED = (0x8A, 0x94, 0xA6)
WHITE = (0xFF, 0xFF, 0xFF)

SS = 4  # supersampling factor

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "pictures")


def shade(color, factor):
    """A darker (factor < 1) or lighter (factor > 1, towards white) version of a colour."""
    if factor <= 1:
        return tuple(int(c * factor) for c in color[:3])
    t = factor - 1
    return tuple(int(c + (255 - c) * t) for c in color[:3])


def rgba(color, alpha=255):
    if len(color) == 4 and alpha == 255:
        return tuple(color)
    return tuple(color[:3]) + (alpha,)


class Canvas:
    """A supersampled RGBA drawing in final-size coordinates."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.image = Image.new("RGBA", (width * SS, height * SS), (0, 0, 0, 0))
        # The RGBA mode blends translucent shapes over what is already drawn.
        self.draw = ImageDraw.Draw(self.image, "RGBA")

    @staticmethod
    def _s(v):
        return v * SS

    def _box(self, x0, y0, x1, y1):
        return [self._s(x0), self._s(y0), self._s(x1), self._s(y1)]

    def rect(self, x0, y0, x1, y1, color, radius=0):
        if radius > 0:
            self.draw.rounded_rectangle(self._box(x0, y0, x1, y1), radius=self._s(radius), fill=rgba(color))
        else:
            self.draw.rectangle(self._box(x0, y0, x1, y1), fill=rgba(color))

    def ellipse(self, x0, y0, x1, y1, color):
        self.draw.ellipse(self._box(x0, y0, x1, y1), fill=rgba(color))

    def circle(self, cx, cy, r, color):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, color)

    def ring(self, cx, cy, r, width, color):
        self.draw.ellipse(self._box(cx - r, cy - r, cx + r, cy + r), outline=rgba(color), width=int(self._s(width)))

    def polygon(self, points, color):
        self.draw.polygon([(self._s(x), self._s(y)) for x, y in points], fill=rgba(color))

    def line(self, points, color, width):
        pts = [(self._s(x), self._s(y)) for x, y in points]
        self.draw.line(pts, fill=rgba(color), width=int(self._s(width)), joint="curve")
        # Round caps, so strokes match the rounded shapes around them.
        for x, y in (pts[0], pts[-1]):
            r = self._s(width) / 2
            self.draw.ellipse([x - r, y - r, x + r, y + r], fill=rgba(color))

    def pieslice(self, x0, y0, x1, y1, start, end, color):
        self.draw.pieslice(self._box(x0, y0, x1, y1), start, end, fill=rgba(color))

    def save(self, name):
        final = self.image.resize((self.width, self.height), Image.LANCZOS)
        path = os.path.join(OUT_DIR, name + ".png")
        final.save(path, optimize=True)
        return path


def star_points(cx, cy, outer, inner, points=5, rotation=-90):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180 / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


# Business icons: a vehicle silhouette on a round badge.

def badge(c, color, enhanced):
    if enhanced:
        c.circle(128, 128, 126, SUN)
        c.circle(128, 128, 112, color)
    else:
        c.circle(128, 128, 124, shade(color, 0.8))
        c.circle(128, 128, 116, color)
    # A road across the lower part of the badge, where the vehicles stand.
    c.pieslice(12, 12, 244, 244, 35, 145, shade(color, 0.85))


def wheel(c, cx, cy, r, tyre=NIGHT, hub=PAPER):
    c.circle(cx, cy, r, tyre)
    c.circle(cx, cy, r * 0.42, hub)


def draw_rickshaw(c):
    # Canopy over the seat, a big wheel, and the puller's handles out front.
    c.rect(70, 70, 150, 92, RED, radius=10)
    c.line([(78, 88), (78, 128)], NIGHT, 6)
    c.line([(142, 88), (142, 128)], NIGHT, 6)
    c.rect(70, 122, 160, 150, PAPER, radius=10)
    c.rect(78, 104, 132, 126, PAPER, radius=8)
    c.line([(156, 138), (208, 130)], NIGHT, 7)
    wheel(c, 112, 168, 30)
    c.circle(112, 168, 4, NIGHT)


def draw_taxi(c):
    c.rect(96, 70, 160, 88, NIGHT, radius=6)
    c.rect(104, 74, 152, 84, SUN, radius=3)
    c.polygon([(80, 118), (100, 88), (156, 88), (180, 118)], PAPER)
    c.polygon([(104, 114), (114, 96), (126, 96), (126, 114)], SKY)
    c.polygon([(134, 114), (134, 96), (148, 96), (162, 114)], SKY)
    c.rect(44, 112, 212, 156, SUN, radius=18)
    c.rect(44, 130, 212, 138, NIGHT)
    wheel(c, 86, 158, 20)
    wheel(c, 170, 158, 20)


def draw_bus(c):
    c.rect(36, 74, 220, 160, RED, radius=20)
    for x in (50, 86, 122, 158):
        c.rect(x, 88, x + 28, 114, PAPER, radius=6)
    c.rect(194, 88, 212, 142, PAPER, radius=6)
    c.rect(36, 124, 190, 132, PAPER)
    wheel(c, 80, 162, 20)
    wheel(c, 176, 162, 20)


def draw_tram(c):
    # The pantograph reaching up to the wire.
    c.line([(40, 46), (216, 46)], NIGHT, 4)
    c.line([(108, 76), (128, 50), (148, 76)], NIGHT, 5)
    c.rect(46, 74, 210, 160, PAPER, radius=22)
    c.rect(46, 126, 210, 160, NIGHT, radius=0)
    c.rect(46, 130, 210, 160, shade(NIGHT, 1.15), radius=0)
    for x in (58, 98, 138, 178):
        c.rect(x, 88, x + 22, 116, SKY, radius=6)
    c.rect(44, 170, 212, 176, NIGHT, radius=3)
    wheel(c, 84, 164, 12)
    wheel(c, 172, 164, 12)


def draw_limousine(c):
    c.polygon([(56, 116), (72, 94), (190, 94), (206, 116)], shade(NIGHT, 1.15))
    for x0, x1 in ((80, 112), (118, 150), (156, 184)):
        c.rect(x0, 100, x1, 114, SKY, radius=4)
    c.rect(24, 112, 232, 150, NIGHT, radius=16)
    c.rect(26, 126, 230, 130, SUN)
    wheel(c, 66, 152, 17, tyre=shade(NIGHT, 0.6))
    wheel(c, 192, 152, 17, tyre=shade(NIGHT, 0.6))


def draw_plane(c):
    # Side view: fuselage, a swept wing and the tail fin.
    c.polygon([(56, 112), (40, 66), (64, 66), (92, 112)], RED)
    c.rect(36, 104, 222, 140, PAPER, radius=18)
    c.polygon([(196, 104), (230, 118), (222, 140), (196, 140)], PAPER)
    c.polygon([(110, 124), (150, 124), (112, 184), (92, 184)], shade(PAPER, 0.85))
    for x in range(104, 192, 16):
        c.circle(x, 116, 4, SKY)
    c.rect(202, 110, 214, 120, SKY, radius=3)


def draw_submarine(c):
    c.rect(100, 76, 148, 112, SUN, radius=10)
    c.line([(130, 80), (130, 56), (146, 56)], NIGHT, 6)
    c.ellipse(36, 100, 212, 164, SUN)
    c.polygon([(40, 132), (18, 110), (18, 154)], shade(SUN, 0.8))
    for x in (92, 124, 156):
        c.circle(x, 132, 10, NIGHT)
        c.circle(x, 132, 6, SKY)
    for x, y, r in ((190, 78, 6), (204, 60, 4), (178, 58, 3)):
        c.circle(x, y, r, shade(SKY, 1.5))


def draw_shuttle(c):
    # Upright, lifting off: nose cone, delta wings, and the flame below.
    c.polygon([(112, 196), (144, 196), (128, 236)], SUN)
    c.polygon([(118, 196), (138, 196), (128, 220)], RED)
    c.polygon([(104, 120), (64, 188), (104, 188)], shade(PAPER, 0.85))
    c.polygon([(152, 120), (192, 188), (152, 188)], shade(PAPER, 0.85))
    c.rect(102, 74, 154, 196, PAPER, radius=14)
    c.polygon([(102, 86), (128, 28), (154, 86)], PAPER)
    c.polygon([(114, 60), (128, 30), (142, 60)], NIGHT)
    c.circle(128, 100, 10, SKY)
    c.rect(112, 188, 144, 200, NIGHT, radius=4)


def draw_teleporter(c):
    # A pad with a beam and a glowing ring of arrival.
    c.ellipse(58, 168, 198, 198, NIGHT)
    c.ellipse(70, 172, 186, 192, SUN)
    c.polygon([(78, 182), (96, 58), (160, 58), (178, 182)], rgba(PAPER, 140))
    c.ring(128, 60, 40, 8, SUN)
    c.circle(128, 100, 18, NIGHT)
    c.rect(108, 120, 148, 176, NIGHT, radius=16)
    for x, y, r in ((70, 100, 6), (190, 120, 5), (184, 76, 4), (66, 142, 4)):
        c.polygon(star_points(x, y, r * 2, r * 0.7, 4, -90), SUN)


def draw_zeppelin(c):
    c.polygon([(40, 110), (16, 76), (44, 80), (62, 104)], shade(PAPER, 0.85))
    c.polygon([(40, 126), (16, 160), (44, 156), (62, 132)], shade(PAPER, 0.85))
    c.ellipse(30, 76, 226, 160, PAPER)
    c.rect(30, 112, 226, 120, RED)
    c.line([(112, 158), (106, 172)], NIGHT, 4)
    c.line([(150, 158), (156, 172)], NIGHT, 4)
    c.rect(100, 166, 162, 188, NIGHT, radius=10)
    for x in (112, 128, 144):
        c.circle(x, 177, 4, SUN)


BUSINESSES = [
    ("biz_rickshaw", GREEN, draw_rickshaw),
    ("biz_taxi", SKY, draw_taxi),
    ("biz_bus", SUN, draw_bus),
    ("biz_tram", RED, draw_tram),
    ("biz_limousine", SUN, draw_limousine),
    ("biz_plane", SKY, draw_plane),
    ("biz_submarine", ROAD, draw_submarine),
    ("biz_shuttle", NIGHT, draw_shuttle),
    ("biz_teleporter", SKY, draw_teleporter),
    ("biz_zeppelin", GREEN, draw_zeppelin),
]


# Interface pictures.

def button(name, face, lip, drop):
    """A wide button: a face on a darker lip; pressed buttons sink onto their lip."""
    c = Canvas(256, 128)
    c.rect(4, 12, 252, 124, lip, radius=40)
    c.rect(4, 4 + drop, 252, 116 + drop, face, radius=40)
    c.rect(24, 14 + drop, 232, 30 + drop, shade(face, 1.25), radius=8)
    c.save(name)


def panel():
    c = Canvas(256, 256)
    c.rect(0, 0, 256, 256, shade(PAPER, 0.9), radius=48)
    c.rect(6, 6, 250, 250, PAPER, radius=44)
    c.save("ui_panel")


def row():
    c = Canvas(512, 160)
    c.rect(0, 8, 512, 160, rgba(shade(PAPER, 0.82)), radius=36)
    c.rect(0, 0, 512, 152, WHITE, radius=36)
    c.save("ui_row")


def bar(name, color, highlight):
    c = Canvas(256, 64)
    c.rect(0, 0, 256, 64, color, radius=32)
    if highlight:
        c.rect(16, 8, 240, 20, shade(color, 1.35), radius=6)
    c.save(name)


def coin():
    c = Canvas(128, 128)
    c.circle(64, 64, 62, shade(SUN, 0.75))
    c.circle(64, 60, 58, SUN)
    c.circle(64, 60, 44, shade(SUN, 0.88))
    c.polygon(star_points(64, 60, 30, 13), shade(SUN, 1.3))
    c.save("ui_coin")


def cash():
    c = Canvas(128, 128)
    c.rect(4, 34, 124, 108, shade(GREEN, 0.7), radius=14)
    c.rect(4, 24, 124, 98, GREEN, radius=14)
    c.rect(14, 34, 114, 88, shade(GREEN, 1.3), radius=8)
    c.circle(64, 61, 24, GREEN)
    # A dollar sign from two half rings and the stroke through them.
    c.draw.arc(c._box(52, 44, 76, 62), 90, 350, fill=rgba(PAPER), width=5 * SS)
    c.draw.arc(c._box(52, 60, 76, 78), 270, 170, fill=rgba(PAPER), width=5 * SS)
    c.line([(64, 40), (64, 82)], PAPER, 4)
    c.save("ui_cash")


def person(c, body, skin, hat=None):
    c.rect(28, 86, 100, 128, body, radius=30)
    c.circle(64, 56, 26, skin)
    if hat == "cap":
        c.pieslice(36, 24, 92, 80, 180, 360, ROAD)
        c.rect(56, 44, 100, 52, ROAD, radius=4)
    elif hat == "top":
        c.rect(42, 8, 86, 38, NIGHT, radius=4)
        c.rect(42, 28, 86, 33, RED)
        c.rect(30, 34, 98, 42, NIGHT, radius=4)


def manager():
    c = Canvas(128, 128)
    person(c, SKY, shade(SUN, 1.4), hat="cap")
    c.polygon([(58, 88), (70, 88), (68, 116), (64, 122), (60, 116)], SUN)
    c.save("ui_manager")


def investor():
    c = Canvas(128, 128)
    person(c, NIGHT, shade(SUN, 1.4), hat="top")
    c.polygon([(56, 86), (72, 86), (64, 100)], PAPER)
    c.polygon([(61, 94), (67, 94), (70, 118), (64, 124), (58, 118)], RED)
    c.save("ui_investor")


def lock():
    c = Canvas(128, 128)
    c.ring(64, 50, 30, 12, MUTED)
    c.rect(22, 56, 106, 120, SUN, radius=16)
    c.circle(64, 82, 10, NIGHT)
    c.rect(59, 84, 69, 104, NIGHT, radius=4)
    c.save("ui_lock")


def close():
    c = Canvas(128, 128)
    c.circle(64, 64, 60, RED)
    c.line([(42, 42), (86, 86)], PAPER, 14)
    c.line([(86, 42), (42, 86)], PAPER, 14)
    c.save("ui_close")


def star():
    c = Canvas(128, 128)
    c.polygon(star_points(64, 68, 60, 26), shade(SUN, 0.8))
    c.polygon(star_points(64, 64, 58, 25), SUN)
    c.polygon(star_points(64, 64, 30, 13), shade(SUN, 1.25))
    c.save("ui_star")


def arrow(name, down):
    """The guide's arrow: a thick shaft and a wide head, pointing up or down."""
    c = Canvas(120, 140)
    points = [(60, 4), (116, 64), (80, 64), (80, 136), (40, 136), (40, 64), (4, 64)]
    if down:
        points = [(x, 140 - y) for x, y in points]
    c.polygon([(x + 3, y + 4) for x, y in points], shade(NIGHT, 0.8))
    c.polygon(points, SUN)
    c.save(name)


def speed():
    """The speed bonus of a flash sale: a stopwatch with motion streaks."""
    c = Canvas(256, 256)
    for y, length in ((96, 60), (132, 84), (168, 52)):
        c.line([(16, y), (16 + length, y)], SKY, 14)
    c.rect(136, 28, 176, 52, ROAD, radius=8)
    c.circle(156, 148, 92, shade(SKY, 0.7))
    c.circle(156, 144, 88, SKY)
    c.circle(156, 144, 70, PAPER)
    c.pieslice(86, 74, 226, 214, -90, 30, shade(SUN, 1.1))
    c.line([(156, 144), (156, 88)], NIGHT, 12)
    c.line([(156, 144), (200, 170)], RED, 10)
    c.circle(156, 144, 10, NIGHT)
    c.save("speed")


def profit():
    """The profit bonus of a flash sale: a stack of coins under a rising arrow."""
    c = Canvas(256, 256)
    for i in range(4):
        y = 200 - i * 30
        c.ellipse(40, y - 22, 160, y + 22, shade(SUN, 0.7))
        c.ellipse(40, y - 30, 160, y + 14, SUN)
    c.polygon([(200, 28), (248, 92), (218, 92), (218, 232), (182, 232), (182, 92), (152, 92)], shade(GREEN, 0.75))
    c.polygon([(196, 24), (244, 88), (214, 88), (214, 228), (178, 228), (178, 88), (148, 88)], GREEN)
    c.save("profit")


def gift4():
    """The lootbox bonus of a flash sale and the sale button: a wrapped box with a bow."""
    c = Canvas(256, 256)
    c.rect(36, 104, 220, 236, shade(RED, 0.75), radius=16)
    c.rect(36, 100, 220, 228, RED, radius=16)
    c.rect(24, 72, 232, 118, shade(RED, 1.2), radius=14)
    c.rect(112, 72, 144, 228, SUN)
    c.ellipse(64, 24, 128, 80, SUN)
    c.ellipse(128, 24, 192, 80, SUN)
    c.ellipse(84, 40, 116, 68, shade(SUN, 0.75))
    c.ellipse(140, 40, 172, 68, shade(SUN, 0.75))
    c.circle(128, 66, 18, shade(SUN, 0.85))
    c.save("gift4")


def slot_symbols():
    """The slot machine's three reel symbols: a ticket, a wheel and a star, each on its own colour."""
    c = Canvas(200, 200)
    c.rect(24, 56, 176, 144, shade(SKY, 0.8), radius=16)
    c.rect(20, 50, 180, 138, SKY, radius=16)
    # The notches take the reel window's colour, as the ticket always sits on it.
    c.circle(20, 94, 16, PAPER)
    c.circle(180, 94, 16, PAPER)
    c.rect(52, 78, 148, 90, PAPER, radius=6)
    c.rect(52, 100, 120, 112, PAPER, radius=6)
    c.save("slot_ticket")

    c = Canvas(200, 200)
    c.circle(100, 104, 84, shade(NIGHT, 0.7))
    c.circle(100, 100, 84, NIGHT)
    c.circle(100, 100, 60, MUTED)
    for angle in range(0, 360, 60):
        a = math.radians(angle)
        c.line([(100, 100), (100 + 56 * math.cos(a), 100 + 56 * math.sin(a))], PAPER, 10)
    c.circle(100, 100, 22, RED)
    c.save("slot_wheel")

    c = Canvas(200, 200)
    c.circle(100, 100, 92, RED)
    c.polygon(star_points(100, 106, 80, 34), shade(SUN, 0.8))
    c.polygon(star_points(100, 102, 78, 33), SUN)
    c.polygon(star_points(100, 102, 40, 17), shade(SUN, 1.25))
    c.save("slot_star")


def speaker(c):
    c.circle(64, 64, 60, NIGHT)
    c.rect(24, 48, 46, 80, PAPER, radius=4)
    c.polygon([(44, 50), (70, 28), (70, 100), (44, 78)], PAPER)


def sound_on():
    c = Canvas(128, 128)
    speaker(c)
    c.pieslice(58, 44, 90, 84, -50, 50, SUN)
    c.pieslice(66, 52, 82, 76, -50, 50, NIGHT)
    c.pieslice(60, 30, 108, 98, -50, 50, SUN)
    c.pieslice(70, 40, 98, 88, -50, 50, NIGHT)
    c.save("ui_sound_on")


def sound_off():
    c = Canvas(128, 128)
    speaker(c)
    c.line([(80, 48), (104, 80)], RED, 10)
    c.line([(104, 48), (80, 80)], RED, 10)
    c.save("ui_sound_off")


def level_up():
    c = Canvas(256, 256)
    c.polygon(star_points(128, 132, 124, 80, 8, -90), shade(SUN, 0.8))
    c.polygon(star_points(128, 128, 122, 78, 8, -90), SUN)
    c.circle(128, 128, 76, GREEN)
    c.polygon([(128, 70), (176, 124), (148, 124), (148, 180), (108, 180), (108, 124), (80, 124)], PAPER)
    c.save("lvlUp")


# Badges: a medal on two ribbon tails, its face in the badge's colour with its own emblem.

def medal(c, color):
    c.polygon([(70, 150), (110, 150), (90, 250), (70, 232), (50, 244)], shade(RED, 0.85))
    c.polygon([(146, 150), (186, 150), (206, 244), (186, 232), (166, 250)], shade(SKY, 0.9))
    c.polygon(star_points(128, 116, 112, 96, 12, -90), shade(color, 0.75))
    c.circle(128, 112, 92, color)
    c.circle(128, 112, 74, shade(color, 1.25))


def emblem_businesses(c):
    for i, col in enumerate((RED, SUN, GREEN, SKY)):
        x = 84 + (i % 2) * 48
        y = 68 + (i // 2) * 48
        c.rect(x, y, x + 40, y + 40, col, radius=8)


def emblem_dots(c, count, color=NIGHT):
    for i in range(count):
        a = math.radians(-90 + i * 360 / count)
        c.circle(128 + 40 * math.cos(a), 112 + 40 * math.sin(a), 14, color)


def emblem_globe(c):
    c.circle(128, 112, 52, SKY)
    c.ring(128, 112, 52, 6, NIGHT)
    c.line([(76, 112), (180, 112)], NIGHT, 5)
    c.draw.arc(c._box(100, 60, 156, 164), 0, 360, fill=rgba(NIGHT), width=5 * SS)
    c.pieslice(92, 80, 132, 120, 0, 360, GREEN)


def emblem_managers(c):
    for dx, col in ((-34, SKY), (34, GREEN), (0, NIGHT)):
        c.circle(128 + dx, 86, 20, shade(SUN, 1.4))
        c.rect(128 + dx - 28, 110, 128 + dx + 28, 156, col, radius=20)


def emblem_coins(c):
    for i in range(4):
        y = 140 - i * 18
        c.ellipse(88, y - 14, 168, y + 14, shade(SUN, 0.7))
        c.ellipse(88, y - 18, 168, y + 10, SUN)
    c.polygon(star_points(128, 78, 14, 6), shade(SUN, 1.3))


def emblem_play(c):
    c.rect(74, 70, 182, 150, NIGHT, radius=14)
    c.polygon([(114, 88), (150, 110), (114, 132)], PAPER)


def emblem_reels(c):
    for i, col in enumerate((RED, SUN, RED)):
        x = 78 + i * 36
        c.rect(x, 76, x + 30, 148, PAPER, radius=6)
        c.circle(x + 15, 112, 10, col)


def emblem_cash(c):
    c.rect(72, 80, 184, 146, shade(GREEN, 0.7), radius=10)
    c.rect(72, 74, 184, 140, GREEN, radius=10)
    c.circle(128, 107, 20, shade(GREEN, 1.3))


def emblem_arrow(c):
    c.polygon([(128, 60), (178, 112), (148, 112), (148, 162), (108, 162), (108, 112), (78, 112)], GREEN)


def emblem_speed(c, chevrons):
    c.polygon([(140, 56), (96, 120), (124, 120), (112, 168), (160, 100), (132, 100)], SUN)
    for i in range(chevrons):
        x = 74 + i * 16
        c.line([(x, 96), (x - 12, 112), (x, 128)], NIGHT, 6)


def emblem_crown(c, color=SUN, star_on_top=False):
    c.polygon([(76, 150), (76, 84), (102, 112), (128, 72), (154, 112), (180, 84), (180, 150)], color)
    c.rect(76, 140, 180, 158, shade(color, 0.75), radius=4)
    for x in (100, 128, 156):
        c.circle(x, 126, 8, RED)
    if star_on_top:
        c.polygon(star_points(128, 58, 22, 9), PAPER)


BADGES = [
    ("badge_business_afficionado", SKY, emblem_businesses),
    ("badge_entrepreneur", GREEN, lambda c: emblem_dots(c, 5)),
    ("badge_mr_worldwide", SUN, emblem_globe),
    ("badge_managers_inc", PAPER, emblem_managers),
    ("badge_treasurer", NIGHT, emblem_coins),
    ("badge_ad_dict", RED, emblem_play),
    ("badge_chicken_dinner", SUN, emblem_reels),
    ("badge_the_capitalist", PAPER, emblem_cash),
    ("badge_upgrade_complete", SKY, emblem_arrow),
    ("badge_speed_x2", ROAD, lambda c: emblem_speed(c, 1)),
    ("badge_speed_x4", SKY, lambda c: emblem_speed(c, 2)),
    ("badge_speed_x6", GREEN, lambda c: emblem_speed(c, 3)),
    ("badge_speed_x8", RED, lambda c: emblem_speed(c, 4)),
    ("badge_tycoon_level_1", NIGHT, emblem_crown),
    ("badge_tycoon", RED, lambda c: emblem_crown(c, SUN, True)),
]


def badges():
    for name, color, emblem in BADGES:
        c = Canvas(256, 256)
        medal(c, color)
        emblem(c)
        c.save(name)


def app_icon():
    c = Canvas(512, 512)
    c.rect(0, 0, 512, 512, NIGHT, radius=112)
    c.circle(256, 236, 168, SUN)
    c.pieslice(88, 68, 424, 404, 20, 160, shade(SUN, 0.85))
    # A bus in front of the sun, on a road.
    c.rect(40, 388, 472, 420, ROAD, radius=16)
    c.rect(96, 250, 416, 384, RED, radius=34)
    for x in (120, 184, 248, 312):
        c.rect(x, 274, x + 48, 320, PAPER, radius=10)
    c.rect(376, 274, 400, 360, PAPER, radius=10)
    c.rect(96, 336, 362, 348, PAPER)
    for x in (170, 346):
        c.circle(x, 388, 34, NIGHT)
        c.circle(x, 388, 14, PAPER)
    c.save("app_icon")


# The enhanced look: gold buttons and bars with a star, and a sparkle over the row.

def gold_button(name, drop):
    c = Canvas(256, 128)
    c.rect(4, 12, 252, 124, shade(SUN, 0.6), radius=40)
    c.rect(4, 4 + drop, 252, 116 + drop, shade(SUN, 1.1 if drop == 0 else 0.95), radius=40)
    c.rect(12, 10 + drop, 244, 110 + drop, SUN, radius=34)
    c.rect(24, 14 + drop, 232, 30 + drop, shade(SUN, 1.45), radius=8)
    c.polygon(star_points(226, 64 + drop, 20, 9), shade(SUN, 1.5))
    c.save(name)


def gold_bar(name, face, highlight):
    c = Canvas(256, 64)
    c.rect(0, 0, 256, 64, shade(SUN, 0.55), radius=32)
    c.rect(4, 4, 252, 60, face, radius=28)
    if highlight:
        c.rect(16, 8, 240, 20, shade(face, 1.4), radius=6)
    c.save(name)


def sparkle():
    c = Canvas(128, 128)
    c.polygon(star_points(64, 64, 60, 10, 4, -90), rgba(SUN, 220))
    c.polygon(star_points(64, 64, 34, 8, 4, -45), rgba(shade(SUN, 1.4), 230))
    c.circle(64, 64, 10, PAPER)
    c.save("ui_sparkle")


# Shop icons: one round sign per kind of booster.

def shop_icon(name, color, draw):
    c = Canvas(128, 128)
    c.circle(64, 64, 62, shade(color, 0.75))
    c.circle(64, 62, 58, color)
    draw(c)
    c.save(name)


def draw_speed(c):
    for x in (30, 58):
        c.polygon([(x, 34), (x + 30, 62), (x, 90), (x + 12, 62)], PAPER)


def draw_profit(c):
    c.rect(28, 70, 48, 96, PAPER, radius=4)
    c.rect(54, 52, 74, 96, PAPER, radius=4)
    c.rect(80, 32, 100, 96, PAPER, radius=4)


def draw_future(c):
    c.circle(64, 62, 38, PAPER)
    c.circle(64, 62, 30, SKY)
    c.line([(64, 62), (64, 38)], PAPER, 7)
    c.line([(64, 62), (82, 72)], PAPER, 7)


def draw_video(c):
    # A small screen on a stand with the boost's star on it.
    c.rect(30, 34, 98, 82, PAPER, radius=6)
    c.rect(36, 40, 92, 76, NIGHT, radius=3)
    c.polygon(star_points(64, 58, 15, 6), SUN)
    c.rect(58, 82, 70, 92, PAPER)
    c.rect(44, 92, 84, 98, PAPER, radius=3)


def draw_lootbox(c):
    c.rect(28, 52, 100, 98, shade(SUN, 0.8), radius=8)
    c.rect(24, 40, 104, 58, SUN, radius=8)
    c.rect(58, 40, 70, 98, RED)


def draw_micro(c):
    c.circle(64, 46, 18, PAPER)
    c.rect(38, 66, 90, 98, PAPER, radius=14)
    c.polygon(star_points(92, 34, 16, 7), SUN)


def shop_art():
    gold_button("unlock_enhanced", 0)
    gold_button("unlock_enhanced_pressed", 6)
    gold_button("ui_button_gold", 0)
    gold_button("ui_button_gold_pressed", 6)
    gold_bar("ui_bar_gold_bg", shade(SUN, 1.7), False)
    gold_bar("ui_bar_gold_fill", SUN, True)
    sparkle()
    shop_icon("shop_speed", SKY, draw_speed)
    shop_icon("shop_profit", GREEN, draw_profit)
    shop_icon("shop_future", SKY, draw_future)
    shop_icon("shop_video", RED, draw_video)
    shop_icon("shop_lootbox", ROAD, draw_lootbox)
    shop_icon("shop_micro", GREEN, draw_micro)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, color, draw in BUSINESSES:
        for enhanced in (False, True):
            c = Canvas(256, 256)
            badge(c, color, enhanced)
            draw(c)
            if enhanced:
                c.polygon(star_points(206, 50, 34, 15), SUN)
                c.polygon(star_points(206, 50, 24, 10), shade(SUN, 1.3))
            c.save(name + ("_enhanced" if enhanced else ""))
    button("ui_button", SUN, shade(SUN, 0.72), 0)
    button("ui_button_pressed", shade(SUN, 0.9), shade(SUN, 0.65), 6)
    button("ui_button_disabled", shade(MUTED, 1.2), MUTED, 0)
    panel()
    row()
    bar("ui_bar_bg", ROAD, False)
    bar("ui_bar_fill", GREEN, True)
    coin()
    cash()
    manager()
    investor()
    lock()
    close()
    star()
    slot_symbols()
    level_up()
    badges()
    arrow("ui_arrow_up", False)
    arrow("ui_arrow_down", True)
    speed()
    profit()
    gift4()
    sound_on()
    sound_off()
    app_icon()
    shop_art()
    print("make_art: wrote the pictures to " + os.path.normpath(OUT_DIR))
    return 0


if __name__ == "__main__":
    sys.exit(main())
