VERSION 5.00
Object = "{0ECD9B60-23AA-11D0-B351-00A0C9055D8E}#6.0#0"; "MSHFLXGD.OCX"
Object = "{C932BA88-4374-101B-A56C-00AA003668DC}#1.1#0"; "MSMASK32.OCX"
Begin VB.Form FrmWide 
   BackColor       =   &H4B6A89
   BorderStyle     =   1
   Caption         =   "FrmWide"
   ClientHeight    =   9435
   ClientLeft      =   45
   ClientTop       =   435
   ClientWidth     =   11640
   LinkTopic       =   "FrmWide"
   MaxButton       =   0
   MDIChild        =   0
   MinButton       =   0
   ScaleHeight     =   9435
   ScaleWidth      =   11640
   Begin VB.Frame FraMain 
      Appearance      =   0
      BackColor       =   &H4B6A89
      ForeColor       =   &H80000008
      Height          =   8535
      Left            =   0
      TabIndex        =   300
      Top             =   0
      Width           =   11175
      Begin VB.Line FraMainLine 
         BorderColor     =   &H80000005
         X1              =   0
         X2              =   11160
         Y1              =   720
         Y2              =   720
      End
   End
   Begin VB.Label LblHead 
      Alignment       =   2
      BackStyle       =   0
      Caption         =   "Heading"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   18
         Charset         =   0
         Weight          =   700
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   500
      Left            =   100
      TabIndex        =   301
      Top             =   240
      Width           =   5000
   End
   Begin VB.Label LblTxtC01 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "C01"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   16
      Top             =   960
      Width           =   1500
   End
   Begin VB.TextBox TxtC01 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   10
      TabIndex        =   0
      Top             =   960
      Width           =   1500
   End
   Begin VB.Label LblTxtC02 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "C02"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   17
      Top             =   1460
      Width           =   1500
   End
   Begin VB.TextBox TxtC02 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   10
      TabIndex        =   0
      Top             =   1460
      Width           =   1500
   End
   Begin VB.Label LblTxtC03 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "C03"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   18
      Top             =   1960
      Width           =   1500
   End
   Begin VB.TextBox TxtC03 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   10
      TabIndex        =   0
      Top             =   1960
      Width           =   1500
   End
   Begin VB.Label LblTxtC04 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "C04"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   19
      Top             =   2460
      Width           =   1500
   End
   Begin VB.TextBox TxtC04 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   10
      TabIndex        =   0
      Top             =   2460
      Width           =   1500
   End
   Begin VB.Label LblTxtC05 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "C05"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   20
      Top             =   2960
      Width           =   1500
   End
   Begin VB.TextBox TxtC05 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   10
      TabIndex        =   0
      Top             =   2960
      Width           =   1500
   End
   Begin VB.Label LblTxtC06 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "C06"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   21
      Top             =   3460
      Width           =   1500
   End
   Begin VB.TextBox TxtC06 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   10
      TabIndex        =   0
      Top             =   3460
      Width           =   1500
   End
   Begin VB.Label LblTxtC07 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "C07"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   22
      Top             =   3960
      Width           =   1500
   End
   Begin VB.TextBox TxtC07 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   10
      TabIndex        =   0
      Top             =   3960
      Width           =   1500
   End
   Begin VB.Label LblTxtC08 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "C08"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   23
      Top             =   4460
      Width           =   1500
   End
   Begin VB.TextBox TxtC08 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   10
      TabIndex        =   0
      Top             =   4460
      Width           =   1500
   End
   Begin VB.Label LblTxtC09 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "C09"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   24
      Top             =   4960
      Width           =   1500
   End
   Begin VB.TextBox TxtC09 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   10
      TabIndex        =   0
      Top             =   4960
      Width           =   1500
   End
   Begin VB.Label LblTxtC10 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "C10"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   25
      Top             =   5460
      Width           =   1500
   End
   Begin VB.TextBox TxtC10 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   10
      TabIndex        =   0
      Top             =   5460
      Width           =   1500
   End
   Begin VB.Label LblTxtC11 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "C11"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   26
      Top             =   5960
      Width           =   1500
   End
   Begin VB.TextBox TxtC11 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   10
      TabIndex        =   0
      Top             =   5960
      Width           =   1500
   End
   Begin VB.Label LblTxtC12 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "C12"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   27
      Top             =   6460
      Width           =   1500
   End
   Begin VB.TextBox TxtC12 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   10
      TabIndex        =   0
      Top             =   6460
      Width           =   1500
   End
   Begin VB.Label LblTxtC13 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "C13"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   28
      Top             =   6960
      Width           =   1500
   End
   Begin VB.TextBox TxtC13 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   10
      TabIndex        =   0
      Top             =   6960
      Width           =   1500
   End
   Begin VB.Label LblTxtC14 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "C14"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   29
      Top             =   7460
      Width           =   1500
   End
   Begin VB.TextBox TxtC14 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   10
      TabIndex        =   0
      Top             =   7460
      Width           =   1500
   End
   Begin VB.Label LblTxtC15 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "C15"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   7000
      TabIndex        =   30
      Top             =   960
      Width           =   1500
   End
   Begin VB.TextBox TxtC15 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   8600
      MaxLength       =   10
      TabIndex        =   0
      Top             =   960
      Width           =   1500
   End
   Begin VB.Frame FraCmd 
      BackColor       =   &H4B6A89
      Height          =   855
      Left            =   -120
      TabIndex        =   302
      Top             =   8400
      Width           =   11295
      Begin VB.CommandButton CmdAdd 
         BackColor       =   &H5184A2
         Caption         =   "&Add"
         BeginProperty Font 
            Name            =   "MS Sans Serif"
            Size            =   8.25
            Charset         =   0
            Weight          =   700
            Underline       =   0
            Italic          =   0
            Strikethrough   =   0
         EndProperty
         Height          =   455
         Left            =   100
         Style           =   1
         TabIndex        =   303
         Top             =   240
         Width           =   1000
      End
      Begin VB.CommandButton CmdModify 
         BackColor       =   &H5184A2
         Caption         =   "&Modify"
         BeginProperty Font 
            Name            =   "MS Sans Serif"
            Size            =   8.25
            Charset         =   0
            Weight          =   700
            Underline       =   0
            Italic          =   0
            Strikethrough   =   0
         EndProperty
         Height          =   455
         Left            =   1100
         Style           =   1
         TabIndex        =   304
         Top             =   240
         Width           =   1000
      End
      Begin VB.CommandButton CmdDelete 
         BackColor       =   &H5184A2
         Caption         =   "&Delete"
         BeginProperty Font 
            Name            =   "MS Sans Serif"
            Size            =   8.25
            Charset         =   0
            Weight          =   700
            Underline       =   0
            Italic          =   0
            Strikethrough   =   0
         EndProperty
         Height          =   455
         Left            =   2100
         Style           =   1
         TabIndex        =   305
         Top             =   240
         Width           =   1000
      End
      Begin VB.CommandButton CmdView 
         BackColor       =   &H5184A2
         Caption         =   "&View"
         BeginProperty Font 
            Name            =   "MS Sans Serif"
            Size            =   8.25
            Charset         =   0
            Weight          =   700
            Underline       =   0
            Italic          =   0
            Strikethrough   =   0
         EndProperty
         Height          =   455
         Left            =   3100
         Style           =   1
         TabIndex        =   306
         Top             =   240
         Width           =   1000
      End
      Begin VB.CommandButton CmdPrint 
         BackColor       =   &H5184A2
         Caption         =   "&Print"
         BeginProperty Font 
            Name            =   "MS Sans Serif"
            Size            =   8.25
            Charset         =   0
            Weight          =   700
            Underline       =   0
            Italic          =   0
            Strikethrough   =   0
         EndProperty
         Height          =   455
         Left            =   4100
         Style           =   1
         TabIndex        =   307
         Top             =   240
         Width           =   1000
      End
      Begin VB.CommandButton CmdSave 
         BackColor       =   &H5184A2
         Caption         =   "&Save"
         BeginProperty Font 
            Name            =   "MS Sans Serif"
            Size            =   8.25
            Charset         =   0
            Weight          =   700
            Underline       =   0
            Italic          =   0
            Strikethrough   =   0
         EndProperty
         Height          =   455
         Left            =   5100
         Style           =   1
         TabIndex        =   308
         Top             =   240
         Width           =   1000
      End
      Begin VB.CommandButton CmdClose 
         BackColor       =   &H5184A2
         Caption         =   "&Close"
         BeginProperty Font 
            Name            =   "MS Sans Serif"
            Size            =   8.25
            Charset         =   0
            Weight          =   700
            Underline       =   0
            Italic          =   0
            Strikethrough   =   0
         EndProperty
         Height          =   455
         Left            =   6100
         Style           =   1
         TabIndex        =   309
         Top             =   240
         Width           =   1000
      End
   End
End
Attribute VB_Name = "FrmWide"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
