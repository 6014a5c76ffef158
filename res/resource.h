/*
 * resource.h - the numbers of Heapdial's resources.
 *
 * Shared by the resource script and the program, so only plain #defines.
 */
#ifndef HEAPDIAL_RESOURCE_H
#define HEAPDIAL_RESOURCE_H

/* String table */
#define IDS_CLASSNAME      1
#define IDS_APPTITLE       2
#define IDS_ALWAYSONTOP    3
#define IDS_NEEDWIN31      4
#define IDS_NOTIMER        5
#define IDS_BADCMDLINE     6
#define IDS_TITLESEP       7
#define IDS_SYSTEM         8   /* heap labels follow in HeapKind order */
#define IDS_GDI            9
#define IDS_USER           10
#define IDS_INIFILE        11
#define IDS_KEY_ONTOP      12
#define IDS_KEY_THRESHOLD  13
#define IDS_KEY_BEEP       14
#define IDS_KEY_FLASH      15
#define IDS_KEY_SYSCOLOR   16
#define IDS_KEY_GDICOLOR   17
#define IDS_KEY_USERCOLOR  18

/* Menu bar and its commands */
#define IDR_MAINMENU       100

#define IDM_SYSTEMHEAP     100 /* heap commands follow in HeapKind order */
#define IDM_GDIHEAP        101
#define IDM_USERHEAP       102
#define IDM_NOTITLE        103
#define IDM_ALARM          104
#define IDM_COLOR          105
#define IDM_ABOUT          106

/* System-menu item: -100 as a signed word */
#define IDM_ALWAYSONTOP    0xFF9C

/* Dialogs */
#define IDD_ABOUT          100
#define IDD_ALARM          101

/* Alarm Settings controls */
#define IDC_BEEP           101
#define IDC_FLASH          102
#define IDC_THRESHOLDVALUE 103
#define IDC_THRESHOLDLABEL 104
#define IDC_THRESHOLDBAR   105

/* About lines */
#define IDC_ABOUT_DATE     101
#define IDC_ABOUT_BLURB1   102
#define IDC_ABOUT_BLURB2   103
#define IDC_ABOUT_NOTICE   104
#define IDC_ABOUT_CONTACT1 105
#define IDC_ABOUT_CONTACT2 106
#define IDC_ABOUT_CONTACT3 107
#define IDC_ABOUT_CONTACT4 108
#define IDC_ABOUT_CONTACT5 109

/* Icon */
#define IDI_APP            100

#endif /* HEAPDIAL_RESOURCE_H */
