// GDI objects and DCs: what SelectObject hands back, DeleteObject on stock, deleted
// and still-selected objects, GetObjectW's bitmap and font records, the device's
// capabilities per profile, and a device reset forgetting the objects made before it.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/device.h"
#include "platform/internal.h"
#include "tests/platform/gdi_fixture.h"

namespace {

using gdi_test::Canvas;
using gdi_test::kBrushInk;
using gdi_test::kPenInk;
using gdi_test::kWhite;
using gdi_test::MakeCanvas;

// Each test makes objects and DCs, puts them through GDI calls and checks the handles, return
// values and pixels that result. Handles link the steps: what one SelectObject returns is compared
// with what an earlier call put in, and a deleted handle is tried again to show it is refused.
// Canvas pixels then show what a DC really draws with. ResetWith replaces the device that all of
// these belong to, so handles and DCs are made after it, not carried across.
class GdiObjects : public gdi_test::GdiTest {};

TEST_F(GdiObjects, SelectObjectReturnsThePreviousObjectOfItsKind) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN first = CreatePen(PS_SOLID, 1, kPenInk);
    HPEN second = CreatePen(PS_SOLID, 2, kPenInk);
    HBRUSH brush = CreateSolidBrush(kBrushInk);
    LOGFONTW description{};
    description.lfHeight = 13;
    HFONT font = CreateFontIndirectW(&description);
    HBITMAP one = device::CreateSurfaceBitmap(2, 2, kWhite);
    HBITMAP two = device::CreateSurfaceBitmap(3, 3, kWhite);

    // A fresh DC already holds the stock black pen, white brush and system font, so the first
    // selection of each kind returns those rather than null.
    EXPECT_EQ(SelectObject(dc, first), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, second), first);
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(device::CurrentFont(dc), font);
    // A memory DC starts with a bitmap of the device's own, not one of ours.
    HGDIOBJ initial = SelectObject(dc, one);
    // Asserted because this handle is selected again below; a null there would be refused and
    // bitmap two would not come back.
    ASSERT_NE(initial, nullptr);
    EXPECT_NE(initial, one);
    EXPECT_NE(initial, two);
    EXPECT_EQ(SelectObject(dc, two), one);
    EXPECT_EQ(SelectObject(dc, initial), two);
    // The pen change did not disturb the brush and back.
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), brush);
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), second);
    // Null and a DC's own handle name no selectable object, so both give null.
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(dc)), nullptr);
    DeleteDC(dc);
}

TEST_F(GdiObjects, TextAndBackgroundSettersReturnThePreviousValue) {
    HDC dc = CreateCompatibleDC(nullptr);
    // A new DC starts with black text, a white background and OPAQUE mode; each setter's first
    // return value shows that default.
    EXPECT_EQ(device::TextColour(dc), gdi_test::kBlack);
    EXPECT_EQ(SetTextColor(dc, kPenInk), gdi_test::kBlack);
    EXPECT_EQ(SetTextColor(dc, kBrushInk), kPenInk);
    EXPECT_EQ(device::TextColour(dc), kBrushInk);
    EXPECT_EQ(SetBkColor(dc, kPenInk), kWhite);
    EXPECT_EQ(SetBkColor(dc, kWhite), kPenInk);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    DeleteDC(dc);
}

TEST_F(GdiObjects, StockObjectsSurviveDeletion) {
    const int indices[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH,
                           NULL_BRUSH,  WHITE_PEN,    BLACK_PEN,  NULL_PEN,     SYSTEM_FONT};
    for (int index : indices) {
        ASSERT_NE(GetStockObject(index), nullptr) << index;
        // Deleting twice matters: if the first call really freed the object, the second would
        // return FALSE, as it does for an ordinary pen.
        EXPECT_EQ(DeleteObject(GetStockObject(index)), TRUE) << index;
        EXPECT_EQ(DeleteObject(GetStockObject(index)), TRUE) << index;
    }
    EXPECT_EQ(GetStockObject(9999), nullptr);
    // The deleted stock brush still paints.
    Canvas canvas = MakeCanvas(4, 4);
    SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
    // With no outline pen, only the brush can colour the pixels. The right and bottom edges are
    // exclusive, so 0,0,2,2 reaches (1,1) and leaves (2,2) white.
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    Rectangle(canvas.dc, 0, 0, 2, 2);
    EXPECT_EQ(canvas.At(1, 1), gdi_test::kBlack);
    EXPECT_EQ(canvas.At(2, 2), kWhite);
    EXPECT_EQ(device::BrushColour(GetStockObject(NULL_BRUSH)), CLR_INVALID);
    EXPECT_EQ(device::BrushColour(GetStockObject(LTGRAY_BRUSH)), RGB(192, 192, 192));
}

TEST_F(GdiObjects, HandlesThatAreNotLiveAreRefused) {
    HPEN pen = CreatePen(PS_SOLID, 1, kPenInk);
    EXPECT_EQ(DeleteObject(pen), TRUE);
    EXPECT_EQ(DeleteObject(pen), FALSE);
    EXPECT_EQ(DeleteObject(nullptr), FALSE);
    // The address is readable memory but was never given out as a handle, so refusing it takes
    // more than a null check.
    int notAnObject = 0;
    EXPECT_EQ(DeleteObject(reinterpret_cast<HGDIOBJ>(&notAnObject)), FALSE);
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(dc, pen), nullptr);
    EXPECT_EQ(device::BrushColour(pen), CLR_INVALID);
    EXPECT_EQ(device::BitmapSurface(pen), nullptr);
    DeleteDC(dc);
}

TEST_F(GdiObjects, ObjectsDeletedWhileSelectedKeepTheirDCWorking) {
    Canvas canvas = MakeCanvas(6, 6);
    HPEN pen = CreatePen(PS_SOLID, 1, kPenInk);
    HBRUSH brush = CreateSolidBrush(kBrushInk);
    SelectObject(canvas.dc, pen);
    SelectObject(canvas.dc, brush);
    // Deletion succeeds although the DC holds the pen, and the handle is dead at once: the second
    // delete fails while the DC can still draw with it.
    EXPECT_EQ(DeleteObject(pen), TRUE);
    EXPECT_EQ(DeleteObject(brush), TRUE);
    EXPECT_EQ(DeleteObject(pen), FALSE);
    // The DC still draws with what it holds.
    EXPECT_EQ(Rectangle(canvas.dc, 0, 0, 4, 4), TRUE);
    // The one-pixel pen outlines columns and rows 0 and 3, and the brush fills 1 to 2, so these
    // two pixels show both deleted objects in use.
    EXPECT_EQ(canvas.At(0, 0), kPenInk);
    EXPECT_EQ(canvas.At(1, 1), kBrushInk);
    // Letting them go hands back the old handles, which stay refused.
    HGDIOBJ oldPen = SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    EXPECT_EQ(oldPen, pen);
    EXPECT_EQ(DeleteObject(oldPen), FALSE);
    SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH));

    // A bitmap deleted under its memory DC: the DC goes on drawing on it until let go.
    HBITMAP bitmap = device::CreateSurfaceBitmap(3, 3, kWhite);
    HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, bitmap);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
    EXPECT_EQ(device::BitmapSurface(bitmap), nullptr);
    // The memory DC's default black pen and white brush give a black ring around one white pixel.
    EXPECT_EQ(Rectangle(memory, 0, 0, 3, 3), TRUE);
    // White is the transparent key, so only the ring is copied. Pixel (0,0) held kPenInk until
    // now, so finding it black proves that the copy happened.
    EXPECT_EQ(TransparentImage(canvas.dc, 0, 0, 3, 3, memory, 0, 0, 3, 3, kWhite), TRUE);
    EXPECT_EQ(canvas.At(0, 0), gdi_test::kBlack);
    EXPECT_EQ(DeleteDC(memory), TRUE);
}

TEST_F(GdiObjects, GetObjectDescribesBitmapsAndFonts) {
    HBITMAP bitmap = device::CreateSurfaceBitmap(7, 3, kWhite);
    BITMAP info;
    // Filled with junk so that the zero bmType and null bmBits must have been written by the call.
    std::memset(&info, 0x5A, sizeof info);
    EXPECT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmType, 0);
    EXPECT_EQ(info.bmWidth, 7);
    EXPECT_EQ(info.bmHeight, 3);
    // Seven pixels of 32 bits each: 7 * 4 = 28 bytes a row.
    EXPECT_EQ(info.bmWidthBytes, 28);
    EXPECT_EQ(info.bmPlanes, 1);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmBits, nullptr);
    // A buffer one byte short gets 0, not a partial record.
    EXPECT_EQ(GetObjectW(bitmap, sizeof info - 1, &info), 0);

    LOGFONTW description{};
    description.lfHeight = -26;
    description.lfWeight = 700;
    HFONT font = CreateFontIndirectW(&description);
    LOGFONTW back{};
    EXPECT_EQ(GetObjectW(font, sizeof back, &back), static_cast<int>(sizeof back));
    EXPECT_EQ(back.lfHeight, -26);
    EXPECT_EQ(back.lfWeight, 700);

    EXPECT_EQ(GetObjectW(CreatePen(PS_SOLID, 1, 0), sizeof info, &info), 0);
    EXPECT_EQ(GetObjectW(nullptr, sizeof info, &info), 0);
    DeleteObject(bitmap);
    EXPECT_EQ(GetObjectW(bitmap, sizeof info, &info), 0);
}

TEST_F(GdiObjects, DeviceCapsFollowTheProfile) {
    struct Case {
        int width;
        int height;
        int dpi;
        int logPixels;
    };
    // A dpi of 0 lets the screen size decide: 240x320 and 320x240 both give 96, 480x640 gives 192.
    // The 131 case shows that an explicit dpi wins over the size.
    const Case cases[] = {{240, 320, 0, 96}, {480, 640, 0, 192}, {640, 480, 131, 131}, {320, 240, 0, 96}};
    for (const Case& c : cases) {
        device::Profile next;
        next.width = c.width;
        next.height = c.height;
        next.dpi = c.dpi;
        ResetWith(next);
        HDC dc = CreateCompatibleDC(nullptr);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), c.logPixels) << c.width << "x" << c.height;
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), c.logPixels);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.height);
        EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
        DeleteDC(dc);
    }
}

TEST_F(GdiObjects, ResetForgetsTheObjectsOfThePreviousDevice) {
    HPEN pen = CreatePen(PS_SOLID, 1, kPenInk);
    HBITMAP bitmap = device::CreateSurfaceBitmap(2, 2, kWhite);
    HDC dc = CreateCompatibleDC(nullptr);
    // The same profile is used again, so the handles die from the reset itself and not from a
    // changed setting.
    ResetWith(profile);
    EXPECT_EQ(DeleteObject(pen), FALSE);
    EXPECT_EQ(device::BitmapSurface(bitmap), nullptr);
    EXPECT_EQ(DeleteDC(dc), FALSE);
    // Stock objects are fetched anew and exist on the new device too.
    EXPECT_EQ(DeleteObject(GetStockObject(BLACK_PEN)), TRUE);
    // The new device makes and draws as before.
    Canvas canvas = MakeCanvas(3, 3);
    EXPECT_EQ(Rectangle(canvas.dc, 0, 0, 3, 3), TRUE);
    EXPECT_EQ(canvas.At(0, 0), gdi_test::kBlack);
}

}  // namespace
