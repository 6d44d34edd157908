// Resource ids shared by the .rc files and the code.
#pragma once

#define IDD_INPUTBOX 1001
#define IDD_ABOUTBOX 2001

// Input box controls.
#define IDT_INPUT_PROMPT 10
#define IDE_INPUT_VALUE 11

// About box controls.
#define IDT_ABOUT_HEADER 10
#define IDT_ABOUT_CREDITS 11
#define IDT_ABOUT_EMAIL 12
#define IDT_ABOUT_HOMEPAGE 13
#define IDT_ABOUT_BUILD 14
#define IDI_ABOUT_ICON 20
