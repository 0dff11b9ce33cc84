#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The date and time stamp formats: a small format language rendered with fixed Japanese locale
// values, whatever the machine's locale or time zone.
//
// The format is scanned left to right; at each position the longest token that begins there is
// taken, and a character that begins no token is copied as it stands. The tokens:
//   yyyy  year in four digits            yy    last two digits of the year (2009 gives 09)
//   m     month, no leading zero         d     day of the month, no leading zero
//   ddd   Sun Mon Tue Wed Thu Fri Sat    aaa   日 月 火 水 木 金 土
//   aaaa  日曜日 ... 土曜日               ggg   era name (平成, 令和, ...)
//   e     year within the era, 元 for its first year (令和元年5月1日)
//   h     hour, no leading zero          n     minute, no leading zero
//   nn    minute in two digits           ss    second in two digits
//   AMPM  午前 before 12:00, 午後 from 12:00 on
//   AM/PM AM before 12:00, PM from 12:00 on
//   /     date separator "/"             :     time separator ":"
// When the format holds "AMPM" or "AM/PM" anywhere, "h" is on the 12-hour clock (0 and 12 give 12,
// 13 to 23 give 1 to 11); otherwise it is the 24-hour value.
//
// Eras come from ICU's Japanese calendar, so an era that ICU gains later needs no change here.
// Dates before the first day of 明治 (1868-09-08 in ICU's data) have no era: "ggg" renders 西暦
// and "e" the Gregorian year, so "ggge年m月d日" gives 西暦1867年5月1日. So do dates beyond the
// range of ICU's calendar (some million years away) and any failure of ICU.
//
// An empty format gives the short-date form for a date (2004/06/12) and the long-time form for a
// time (9:05:07). A date value is the start of its day, so time tokens render 0:00:00 (午前 12 on
// the 12-hour clock); a time value has no date, so date tokens render nothing. An invalid value
// renders as the empty string.
QString FormatStamp(const QDate& value, const QString& format);
QString FormatStamp(const QTime& value, const QString& format);
